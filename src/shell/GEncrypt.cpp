/*
 * Encrypts and decrypts byte arrays, scrambles text in memory and keeps the one set of key
 * settings that the process shares. Both AES directions go through RunCipher, which checks the key
 * pair first. Settings are parsed, checked and then stored in a slot guarded by a mutex;
 * CurrentSettings fills that slot from the engine's resources when it is still empty. The scramble
 * takes its mask from the same slot, so it needs settings or a running engine.
 */
#include "shell/GEncrypt.h"

#include <openssl/evp.h>

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/scene/Engine.h"
#include "platform/core/Resources.h"
#include "shell/ZKString.h"

namespace {

constexpr size_t kBlock = 16;

// Frees the context on every way out of RunCipher, including the throws.
struct CipherContext {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

bool IsAsciiKey(std::string_view s) {
  if (s.size() != kBlock) return false;
  for (char c : s) {
    // The cast matters where char is signed: a byte such as 0xC3 would otherwise compare as a
    // negative number and pass.
    if (static_cast<unsigned char>(c) > 0x7F) return false;
  }
  return true;
}

GEncrypt::Bytes RunCipher(std::span<const uint8_t> source, std::string_view key, std::string_view iv,
                          bool encrypt) {
  // OpenSSL is given bare pointers and reads 16 bytes from each, so the lengths must be checked
  // before it starts.
  GEncrypt::CheckKeyPair(key, iv);
  CipherContext c;
  if (!c.ctx) throw GCodecError("aes: cannot create a cipher context");
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
  if (EVP_CipherInit_ex(c.ctx, EVP_aes_128_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1) {
    throw GCodecError("aes: cannot start the cipher");
  }
  // Padding adds 1 to 16 bytes. For 20 bytes of plain text, the update writes 16 and the final
  // call 16 more, so 32 of the 36 reserved bytes are kept; 16 bytes of plain text also become 32.
  GEncrypt::Bytes out(source.size() + kBlock);
  int written = 0;
  if (EVP_CipherUpdate(c.ctx, out.data(), &written, source.data(), static_cast<int>(source.size())) != 1) {
    throw GCodecError("aes: the cipher failed");
  }
  int last = 0;
  if (EVP_CipherFinal_ex(c.ctx, out.data() + written, &last) != 1) {
    throw GCodecError("aes: bad padding (wrong key or damaged data)");
  }
  out.resize(static_cast<size_t>(written + last));
  return out;
}

std::mutex& SettingsMutex() {
  static std::mutex m;
  return m;
}
// An empty slot means that no settings have been applied yet.
std::optional<GEncrypt::Settings>& SettingsSlot() {
  static std::optional<GEncrypt::Settings> s;
  return s;
}

GEncrypt::KeyPair ReadPair(const nlohmann::json& doc, const char* name) {
  auto it = doc.find(name);
  if (it == doc.end() || !it->is_object()) throw GCodecError(std::string("keys: \"") + name + "\" must be an object");
  GEncrypt::KeyPair pair;
  // Both members go through the same test; the error names the member but leaves out its value.
  for (auto [field, out] : {std::pair{"Key", &pair.Key}, std::pair{"IV", &pair.IV}}) {
    auto f = it->find(field);
    if (f == it->end() || !f->is_string() || !IsAsciiKey(f->get<std::string>())) {
      throw GCodecError(std::string("keys: \"") + name + "\"." + field + " must be 16 ASCII characters");
    }
    *out = f->get<std::string>();
  }
  return pair;
}

}  // namespace

void GEncrypt::CheckKeyPair(std::string_view key, std::string_view iv) {
  if (!IsAsciiKey(key)) throw GCodecError("aes: the key must be 16 ASCII characters");
  if (!IsAsciiKey(iv)) throw GCodecError("aes: the IV must be 16 ASCII characters");
}

GEncrypt::Bytes GEncrypt::AESEncrypt(std::span<const uint8_t> source, std::string_view key, std::string_view iv) {
  return RunCipher(source, key, iv, true);
}

GEncrypt::Bytes GEncrypt::AESDecrypt(std::span<const uint8_t> source, std::string_view key, std::string_view iv) {
  // Padding makes even an empty plain text one full block, so genuine cipher text is never empty.
  // A length of 32 passes, 24 does not.
  if (source.empty() || source.size() % kBlock != 0) {
    throw GCodecError("aes: the cipher text is " + std::to_string(source.size()) +
                      " bytes, not a non-zero multiple of 16");
  }
  return RunCipher(source, key, iv, false);
}

std::u16string GEncrypt::EncryptMemory(std::u16string_view str) {
  const auto mask = static_cast<char16_t>(CurrentSettings().Scramble);
  std::u16string out(str);
  // With a mask of 5, "A" (0x41) becomes "D" (0x44), and a second pass turns it back. A mask of at
  // most 0x3FF changes only the low ten bits, so 0xD83D stays within the high surrogates.
  for (char16_t& c : out) c = static_cast<char16_t>(c ^ mask);
  return out;
}

std::string GEncrypt::EncryptMemory(std::string_view str) {
  // The detour through UTF-16 keeps the text valid, but its byte length may change: with a mask of
  // 0x100, "A" becomes 0x141, which takes two bytes in UTF-8.
  return ZKString::FromUtf16(EncryptMemory(ZKString::ToUtf16(str)));
}

GEncrypt::Settings GEncrypt::ParseSettings(std::string_view json) {
  // Parsing without exceptions turns a syntax error into a discarded value, so callers see
  // GCodecError and not the JSON library's own type.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw GCodecError("keys: not a JSON object");
  Settings s;
  s.Table = ReadPair(doc, "Table");
  s.User = ReadPair(doc, "User");
  auto scramble = doc.find("Scramble");
  if (scramble == doc.end() || !scramble->is_number_integer() || scramble->get<int64_t>() < 1 ||
      scramble->get<int64_t>() > 0x3FF) {
    throw GCodecError("keys: \"Scramble\" must be an integer from 1 to 1023");
  }
  s.Scramble = scramble->get<int>();
  return s;
}

const GEncrypt::Settings& GEncrypt::LoadSettings(const sw::Resources& resources) {
  auto text = resources.LoadText("Config/keys");
  if (!text) throw GCodecError("keys: Config/keys is missing");
  // Parsing comes first, so a malformed file leaves the settings already applied as they were.
  ApplySettings(ParseSettings(*text));
  return *SettingsSlot();
}

void GEncrypt::ApplySettings(const Settings& settings) {
  // Everything is checked before the slot is touched; a refused set changes nothing.
  CheckKeyPair(settings.Table.Key, settings.Table.IV);
  CheckKeyPair(settings.User.Key, settings.User.IV);
  if (settings.Scramble < 1 || settings.Scramble > 0x3FF) throw GCodecError("keys: scramble out of range");
  std::lock_guard lock(SettingsMutex());
  SettingsSlot() = settings;
}

const GEncrypt::Settings& GEncrypt::CurrentSettings() {
  {
    // The lock must end with this block: LoadSettings reaches ApplySettings, which takes the same
    // non-recursive mutex and would otherwise deadlock.
    std::lock_guard lock(SettingsMutex());
    if (SettingsSlot()) return *SettingsSlot();
  }
  sw::Engine* engine = sw::Engine::TryGet();
  if (!engine) throw GCodecError("keys: no key settings are loaded");
  return LoadSettings(engine->GetResources());
}

// Only looks at the slot; unlike CurrentSettings, it does not trigger a load.
bool GEncrypt::HasSettings() {
  std::lock_guard lock(SettingsMutex());
  return SettingsSlot().has_value();
}
