#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/GCodecError.h"

namespace sw {
class Resources;
}

// AES-128-CBC with PKCS#7 padding (OpenSSL EVP), the in-memory character scramble, and the key
// settings of the build (Config/keys: the table pair, the player-data pair, the scramble
// constant). Key material never reaches a log line or an error message.
class GEncrypt {
 public:
  using Bytes = std::vector<uint8_t>;

  struct KeyPair {
    std::string Key;  // 16 ASCII characters, used as their 16 bytes
    std::string IV;
  };
  struct Settings {
    KeyPair Table;
    KeyPair User;
    int Scramble = 0;  // 1..0x3FF, so a scrambled surrogate stays a surrogate of its kind
  };

  // Throws GCodecError when key or iv is not 16 ASCII characters.
  static Bytes AESEncrypt(std::span<const uint8_t> source, std::string_view key, std::string_view iv);
  // Throws GCodecError on an empty or unaligned cipher text and on bad padding (a wrong key or
  // damaged data).
  static Bytes AESDecrypt(std::span<const uint8_t> source, std::string_view key, std::string_view iv);

  // XORs every UTF-16 code unit with the scramble constant; applying it twice restores the text.
  static std::u16string EncryptMemory(std::u16string_view str);
  // The same on UTF-8 text; throws GCodecError when `str` is not UTF-8.
  static std::string EncryptMemory(std::string_view str);

  // Reads {"Table": {"Key", "IV"}, "User": {...}, "Scramble": n}; throws GCodecError naming
  // the member that is missing or malformed.
  static Settings ParseSettings(std::string_view json);
  // Parses Config/keys of the resource folder and applies it; throws GCodecError.
  static const Settings& LoadSettings(const sw::Resources& resources);
  static void ApplySettings(const Settings& settings);
  // The applied settings; on first use they are loaded from the running engine's resources.
  static const Settings& CurrentSettings();
  static bool HasSettings();

  static void CheckKeyPair(std::string_view key, std::string_view iv);
};
