#pragma once
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "shell/GCodecError.h"

// String operations: the storage envelope (UTF-8 -> gzip or Brotli -> AES-128-CBC -> Base64 and
// back), Base64 alone, composite formatting of language texts, joining, blank tests. Every
// decoding step is strict and throws GCodecError; Format and Concat never throw.
class ZKString {
 public:
  using Bytes = std::vector<uint8_t>;

  static std::string GZipEncrypt(std::string_view str, std::string_view key, std::string_view iv);
  static std::string GZipDecrypt(std::string_view str, std::string_view key, std::string_view iv);
  static std::string BrotliEncrypt(std::string_view str, std::string_view key, std::string_view iv);
  static std::string BrotliDecrypt(std::string_view str, std::string_view key, std::string_view iv);
  // No compression: UTF-8 -> AES -> Base64, and back.
  static std::string EncryptString(std::string_view str, std::string_view key, std::string_view iv);
  static std::string DecryptString(std::string_view str, std::string_view key, std::string_view iv);
  static std::string ToBase64(std::string_view str);
  static std::string FromBase64(std::string_view str);

  // Standard alphabet, '=' padding, no line breaks. Decoding accepts only canonical text: a
  // length that is a multiple of 4, padding only at the end, zero bits after the last byte.
  static std::string Base64Encode(std::span<const uint8_t> bytes);
  static Bytes Base64Decode(std::string_view text);

  static bool IsUtf8(std::string_view str);
  // Throw GCodecError on malformed input (bad UTF-8, an unpaired surrogate).
  static std::u16string ToUtf16(std::string_view str);
  static std::string FromUtf16(std::u16string_view str);

  // One argument of Format.
  class Arg {
   public:
    template <std::integral T>
      requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    Arg(T v) {
      if constexpr (std::is_signed_v<T>) value_ = static_cast<int64_t>(v);
      else value_ = static_cast<uint64_t>(v);
    }
    Arg(bool v) : value_(v) {}
    Arg(float v) : value_(v) {}
    Arg(double v) : value_(v) {}
    Arg(const char* v) : value_(std::string(v ? v : "")) {}
    Arg(std::string_view v) : value_(std::string(v)) {}
    Arg(const std::string& v) : value_(v) {}

    // The argument's text under a format such as "D2", "F1" or "X"; false for a format that
    // does not apply to it.
    bool Text(std::string_view format, std::string& out) const;

   private:
    std::variant<int64_t, uint64_t, float, double, bool, std::string> value_;
  };

  // Composite formatting: "{0}", "{1,-5}", "{0:D2}"; "{{" and "}}" are literal braces. A
  // placeholder beyond the arguments, a stray brace or a format that does not apply leaves the
  // text as written and logs it.
  template <class... A>
  static std::string Format(std::string_view str, const A&... args) {
    const Arg list[] = {Arg(args)..., Arg(0)};  // the extra element keeps the array non-empty
    return FormatList(str, std::span<const Arg>(list, sizeof...(A)));
  }
  static std::string FormatList(std::string_view str, std::span<const Arg> args);

  static std::string Concat(std::string_view s1, std::string_view s2);
  static std::string Concat(std::string_view s1, std::string_view s2, std::string_view s3);
  static std::string Concat(std::string_view s1, std::string_view s2, std::string_view s3, std::string_view s4);
  static std::string Concat(std::string_view s1, std::string_view s2, std::string_view s3, std::string_view s4,
                            std::string_view s5);

  // True when nothing is left after trimming white space (Unicode's White_Space set).
  static bool IsAllSpace(std::string_view str);
};
