/*
 * Strict text codecs and a composite formatter. The encrypting calls chain compression (where
 * named), AES and Base64; the decrypting calls run the chain backwards and end in a UTF-8 check.
 * NextCodePoint is the one UTF-8 decoder behind the validity check, the UTF-16 conversion and the
 * blank test, so they agree on what is malformed. FormatList parses the braces and asks Arg::Text
 * to render each argument. Codec errors throw GCodecError, while formatting errors are logged and
 * give the input back.
 */
#include "shell/ZKString.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "shell/GCompress.h"
#include "shell/GEncrypt.h"

namespace {

using Bytes = ZKString::Bytes;

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet, built at compile time. Characters outside the alphabet hold -1, and that
// includes '=', which is how Base64Decode rejects a pad in the wrong place.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return t;
}
constexpr auto kDecode = MakeDecodeTable();

std::span<const uint8_t> AsBytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Last step of the decoders that return text; bytes that are not text must be read with
// Base64Decode instead.
std::string Utf8FromBytes(const Bytes& bytes) {
  std::string text(bytes.begin(), bytes.end());
  if (!ZKString::IsUtf8(text)) throw GCodecError("utf-8: the decoded bytes are not UTF-8 text");
  return text;
}

// Decodes one code point at `i`; false on malformed input (overlong forms, surrogates, > U+10FFFF).
bool NextCodePoint(std::string_view s, size_t& i, char32_t& cp) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  // The lead byte's top bits give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3,
  // 11110xxx is 4. A continuation byte in lead position gives 0 and fails.
  size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  // Must come before the loop, which reads the continuation bytes without a bounds check.
  if (len == 0 || i + len > s.size()) return false;
  cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Indexed by sequence length: the smallest code point that needs that many bytes. The pair C0 80
  // decodes to 0, which is below 0x80, so this overlong form is refused.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  // `i` moves only on success, so ToUtf16 can report where the bad sequence starts.
  i += len;
  return true;
}

// Expects a valid code point; FromUtf16 rejects lone surrogates before calling. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Takes a decoded code point, not a byte, because most of these values span several bytes in
// UTF-8.
bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Shortest text that reads back as the same T. Keep float and double apart: 0.1f gives "0.1", but
// widened to double first it would show the float's rounding error.
template <class T>
std::string ShortestText(T v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Parses the digits after a format letter ("D2" -> 2); -1 when there are none.
bool FormatDigits(std::string_view digits, int& out) {
  // -1 means "no digits given": ZeroPadded then adds nothing and FixedText uses two decimals.
  out = -1;
  if (digits.empty()) return true;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  // Parsing has to reach the end, so "D2x" is refused rather than read as "D2".
  return r.ec == std::errc() && r.ptr == digits.data() + digits.size() && out <= 99;
}

// The width counts digits only, and the sign goes on after padding: -5 under "D3" becomes "-005".
std::string ZeroPadded(std::string digits, bool negative, int width) {
  if (width > 0 && digits.size() < static_cast<size_t>(width)) digits.insert(0, width - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

std::string FixedText(double v, int decimals) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals < 0 ? 2 : decimals, v);
  return buf;
}

}  // namespace

// ---- envelope ----

std::string ZKString::GZipEncrypt(std::string_view str, std::string_view key, std::string_view iv) {
  // Compression has to come before encryption, since encrypted bytes hardly compress.
  return Base64Encode(GEncrypt::AESEncrypt(GCompress::CompressGzip(AsBytes(str)), key, iv));
}

// Undoes GZipEncrypt in reverse order, so it needs the same key and iv.
std::string ZKString::GZipDecrypt(std::string_view str, std::string_view key, std::string_view iv) {
  return Utf8FromBytes(GCompress::DecompressGzip(GEncrypt::AESDecrypt(Base64Decode(str), key, iv)));
}

// Nothing added here records which compressor was used; the reader has to pick the matching
// decrypt call.
std::string ZKString::BrotliEncrypt(std::string_view str, std::string_view key, std::string_view iv) {
  return Base64Encode(GEncrypt::AESEncrypt(GCompress::CompressBrotli(AsBytes(str)), key, iv));
}

std::string ZKString::BrotliDecrypt(std::string_view str, std::string_view key, std::string_view iv) {
  return Utf8FromBytes(GCompress::DecompressBrotli(GEncrypt::AESDecrypt(Base64Decode(str), key, iv)));
}

std::string ZKString::EncryptString(std::string_view str, std::string_view key, std::string_view iv) {
  return Base64Encode(GEncrypt::AESEncrypt(AsBytes(str), key, iv));
}

std::string ZKString::DecryptString(std::string_view str, std::string_view key, std::string_view iv) {
  return Utf8FromBytes(GEncrypt::AESDecrypt(Base64Decode(str), key, iv));
}

std::string ZKString::ToBase64(std::string_view str) { return Base64Encode(AsBytes(str)); }

std::string ZKString::FromBase64(std::string_view str) { return Utf8FromBytes(Base64Decode(str)); }

// ---- Base64 ----

std::string ZKString::Base64Encode(std::span<const uint8_t> bytes) {
  std::string out;
  // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Packs three bytes into 24 bits and cuts them into four 6-bit indexes: 4D 61 6E gives 19, 22,
    // 5, 46, which is "TWFu".
    uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  // One or two bytes are left. The absent bytes count as zero, which leaves the zero filler bits
  // that Base64Decode insists on: the single byte 4D becomes "TQ==".
  if (size_t rest = bytes.size() - i; rest > 0) {
    uint32_t n = bytes[i] << 16;
    if (rest == 2) n |= bytes[i + 1] << 8;
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

Bytes ZKString::Base64Decode(std::string_view text) {
  // Also guarantees that each group below has four characters to read. Empty text passes and
  // yields no bytes.
  if (text.size() % 4 != 0) {
    throw GCodecError("base64: the length " + std::to_string(text.size()) + " is not a multiple of 4");
  }
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int pad = 0;
    // Padding is recognised in the last group only; any other '=' reaches the table lookup and
    // throws.
    if (last) pad = text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0;
    uint32_t n = 0;
    for (int k = 0; k < 4; ++k) {
      // A padded place still shifts in six zero bits, so the real bytes stay at the top of the 24.
      if (k >= 4 - pad) {
        n <<= 6;
        continue;
      }
      int8_t v = kDecode[static_cast<unsigned char>(text[i + k])];
      if (v < 0) throw GCodecError("base64: unexpected character at offset " + std::to_string(i + k));
      n = (n << 6) | static_cast<uint32_t>(v);
    }
    // One pad leaves the low 8 bits unused, two pads the low 16. Requiring zeros there gives each
    // byte sequence a single accepted text: "TQ==" passes, while "TR==" leaves 0x1000 in the low
    // bits and throws.
    if ((pad == 1 && (n & 0xFF) != 0) || (pad == 2 && (n & 0xFFFF) != 0)) {
      throw GCodecError("base64: non-zero bits in the padding");
    }
    out.push_back(static_cast<uint8_t>(n >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(n));
  }
  return out;
}

// ---- UTF ----

bool ZKString::IsUtf8(std::string_view str) {
  size_t i = 0;
  char32_t cp = 0;
  while (i < str.size()) {
    if (!NextCodePoint(str, i, cp)) return false;
  }
  return true;
}

std::u16string ZKString::ToUtf16(std::string_view str) {
  // Sized exactly first, so a short text (a number scrambled in memory) stays in the string's
  // own buffer: reading one allocates nothing.
  size_t units = 0;
  char32_t cp = 0;
  // This counting pass stops quietly at malformed text; the second pass meets the same spot and
  // throws.
  for (size_t i = 0; i < str.size() && NextCodePoint(str, i, cp);) units += cp >= 0x10000 ? 2 : 1;
  std::u16string out;
  out.reserve(units);
  size_t i = 0;
  while (i < str.size()) {
    if (!NextCodePoint(str, i, cp)) throw GCodecError("utf-8: malformed text at byte " + std::to_string(i));
    // Code points above U+FFFF become a surrogate pair carrying ten bits each: U+1F600 less
    // 0x10000 is 0xF600, which gives D83D and DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string ZKString::FromUtf16(std::u16string_view str) {
  std::string out;
  out.reserve(str.size());
  for (size_t i = 0; i < str.size(); ++i) {
    char32_t c = str[i];
    // The bound is tested before the next unit is read, so a high surrogate at the very end falls
    // through to the throw below.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < str.size() && str[i + 1] >= 0xDC00 && str[i + 1] <= 0xDFFF) {
      // `++i` consumes the low half here, so the loop does not meet it again as an unpaired
      // surrogate.
      c = 0x10000 + ((c - 0xD800) << 10) + (str[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      throw GCodecError("utf-16: unpaired surrogate at unit " + std::to_string(i));
    }
    AppendUtf8(out, c);
  }
  return out;
}

// ---- Format ----

bool ZKString::Arg::Text(std::string_view format, std::string& out) const {
  // Clearing bit 0x20 makes "d2" and "D2" equal. The original case is still read from `format[0]`
  // for hex.
  char letter = format.empty() ? '\0' : static_cast<char>(format[0] & ~0x20);  // upper case
  int digits = -1;
  // Runs before the argument's type is looked at, so a malformed digit part is refused for texts
  // and bools too.
  if (!format.empty() && !FormatDigits(format.substr(1), digits)) return false;
  if (const auto* s = std::get_if<std::string>(&value_)) {
    out = *s;  // texts ignore the format
    return true;
  }
  if (const auto* b = std::get_if<bool>(&value_)) {
    out = *b ? "True" : "False";
    return true;
  }
  if (std::holds_alternative<int64_t>(value_) || std::holds_alternative<uint64_t>(value_)) {
    bool negative = false;
    uint64_t magnitude = 0;
    if (const auto* i = std::get_if<int64_t>(&value_)) {
      negative = *i < 0;
      // Negating in unsigned arithmetic keeps the lowest int64_t valid, where `-*i` would
      // overflow.
      magnitude = negative ? 0 - static_cast<uint64_t>(*i) : static_cast<uint64_t>(*i);
    } else {
      magnitude = std::get<uint64_t>(value_);
    }
    char buf[32];
    switch (letter) {
      // No format at all behaves as "D" without a width.
      case '\0':
      case 'D': {
        auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
        out = ZeroPadded(std::string(buf, r.ptr), negative, digits);
        return true;
      }
      case 'X': {
        if (negative) return false;
        auto r = std::to_chars(buf, buf + sizeof buf, magnitude, 16);
        std::string hex(buf, r.ptr);
        // The letter's case picks the digits' case: 255 under "X4" gives "00FF", under "x4"
        // "00ff".
        if (format[0] == 'X') {
          for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        out = ZeroPadded(std::move(hex), false, digits);
        return true;
      }
      case 'F':
        out = FixedText(negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude), digits);
        return true;
      default: return false;
    }
  }
  double v = std::holds_alternative<float>(value_) ? std::get<float>(value_) : std::get<double>(value_);
  switch (letter) {
    case '\0':
      // Uses the stored float, not the widened `v`, to keep the short text.
      out = std::holds_alternative<float>(value_) ? ShortestText(std::get<float>(value_)) : ShortestText(v);
      return true;
    case 'F':
      // Keeps the "NaN" and "Infinity" spellings, which printf would write differently.
      if (!std::isfinite(v)) {
        out = ShortestText(v);
        return true;
      }
      out = FixedText(v, digits);
      return true;
    default: return false;
  }
}

std::string ZKString::FormatList(std::string_view str, std::span<const Arg> args) {
  std::string out;
  out.reserve(str.size() + 16);
  // Gives back the whole input, so a partly built `out` is never returned.
  auto fault = [&](const std::string& why) {
    sw::Log::Warning("ZKString.Format: " + why + " in \"" + std::string(str) + "\"; the text is left as written");
    return std::string(str);
  };
  for (size_t i = 0; i < str.size(); ++i) {
    char c = str[i];
    // The '}' that ends a placeholder never gets here, because the loop jumps past it; one seen
    // here must be doubled.
    if (c == '}') {
      if (i + 1 < str.size() && str[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      return fault("a stray '}' at " + std::to_string(i));
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < str.size() && str[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    size_t close = str.find('}', i + 1);
    if (close == std::string_view::npos) return fault("an unclosed '{' at " + std::to_string(i));
    std::string_view body = str.substr(i + 1, close - i - 1);
    std::string_view format;
    // The format is split off before the alignment, so a comma inside it is not taken for one.
    // "{1,-5:D2}" gives format "D2", alignment -5 and index 1.
    if (size_t colon = body.find(':'); colon != std::string_view::npos) {
      format = body.substr(colon + 1);
      body = body.substr(0, colon);
    }
    int align = 0;
    if (size_t comma = body.find(','); comma != std::string_view::npos) {
      std::string_view a = body.substr(comma + 1);
      while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
      // from_chars skips no blanks, hence the trimming above. The limit of 999 bounds the padding
      // a text can ask for.
      auto r = std::from_chars(a.data(), a.data() + a.size(), align);
      if (a.empty() || r.ec != std::errc() || r.ptr != a.data() + a.size() || align > 999 || align < -999) {
        return fault("a bad alignment at " + std::to_string(i));
      }
      body = body.substr(0, comma);
    }
    while (!body.empty() && body.back() == ' ') body.remove_suffix(1);
    size_t index = 0;
    // Parsing into an unsigned type refuses "{-1}" as a bad placeholder.
    auto r = std::from_chars(body.data(), body.data() + body.size(), index);
    if (body.empty() || r.ec != std::errc() || r.ptr != body.data() + body.size()) {
      return fault("a bad placeholder at " + std::to_string(i));
    }
    if (index >= args.size()) {
      return fault("placeholder {" + std::to_string(index) + "} but " + std::to_string(args.size()) + " argument(s)");
    }
    std::string text;
    if (!args[index].Text(format, text)) return fault("the format \"" + std::string(format) + "\" does not apply");
    // A positive alignment pads on the left, a negative one on the right: 42 under ",5" gets three
    // leading spaces. Width is measured in bytes, so a non-ASCII character counts more than once.
    size_t width = static_cast<size_t>(align < 0 ? -align : align);
    if (text.size() < width && align > 0) out.append(width - text.size(), ' ');
    out += text;
    if (text.size() < width && align < 0) out.append(width - text.size(), ' ');
    // Lands on the closing brace; the loop's own increment then steps past it.
    i = close;
  }
  return out;
}

// ---- joining and blanks ----

std::string ZKString::Concat(std::string_view s1, std::string_view s2) {
  std::string out;
  // Reserving the total up front saves regrowth while appending; the longer overloads do the same.
  out.reserve(s1.size() + s2.size());
  out.append(s1).append(s2);
  return out;
}

std::string ZKString::Concat(std::string_view s1, std::string_view s2, std::string_view s3) {
  std::string out;
  out.reserve(s1.size() + s2.size() + s3.size());
  out.append(s1).append(s2).append(s3);
  return out;
}

std::string ZKString::Concat(std::string_view s1, std::string_view s2, std::string_view s3, std::string_view s4) {
  std::string out;
  out.reserve(s1.size() + s2.size() + s3.size() + s4.size());
  out.append(s1).append(s2).append(s3).append(s4);
  return out;
}

std::string ZKString::Concat(std::string_view s1, std::string_view s2, std::string_view s3, std::string_view s4,
                             std::string_view s5) {
  std::string out;
  out.reserve(s1.size() + s2.size() + s3.size() + s4.size() + s5.size());
  out.append(s1).append(s2).append(s3).append(s4).append(s5);
  return out;
}

// Empty text counts as blank. Malformed UTF-8 does not, so it returns false instead of throwing.
bool ZKString::IsAllSpace(std::string_view str) {
  size_t i = 0;
  char32_t cp = 0;
  while (i < str.size()) {
    if (!NextCodePoint(str, i, cp) || !IsWhiteSpace(cp)) return false;
  }
  return true;
}
