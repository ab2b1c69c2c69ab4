// The storage envelope, text -> Base64 -> AES-128-CBC -> gzip or Brotli -> UTF-8, and each of its
// layers on raw bytes: a damaged save or table must only ever throw GCodecError.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/GCompress.h"
#include "shell/GEncrypt.h"
#include "shell/ZKString.h"
#include "fuzz/FuzzSupport.h"

namespace {

const GEncrypt::KeyPair& TableKey() {
  static const GEncrypt::KeyPair key = [] {
    std::ifstream in(SPINWARD_SOURCE_DIR "/content/config/keys.json");
    std::stringstream text;
    text << in.rdbuf();
    return GEncrypt::ParseSettings(text.str()).Table;
  }();
  return key;
}

template <class Fn>
void Tolerate(Fn fn) {
  try {
    fn();
  } catch (const GCodecError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = sw::fuzz::Text(data, size);
  const std::span<const uint8_t> bytes(data, size);
  const GEncrypt::KeyPair& key = TableKey();
  Tolerate([&] { ZKString::GZipDecrypt(text, key.Key, key.IV); });
  Tolerate([&] { ZKString::BrotliDecrypt(text, key.Key, key.IV); });
  Tolerate([&] { ZKString::DecryptString(text, key.Key, key.IV); });
  Tolerate([&] { GCompress::DecompressGzip(bytes, 1u << 20); });
  Tolerate([&] { GCompress::DecompressBrotli(bytes, 1u << 20); });
  // Cipher text whose padding holds reaches the decompressors through the key.
  Tolerate([&] {
    GEncrypt::Bytes plain = GEncrypt::AESDecrypt(bytes, key.Key, key.IV);
    Tolerate([&] { GCompress::DecompressGzip(plain, 1u << 20); });
    Tolerate([&] { GCompress::DecompressBrotli(plain, 1u << 20); });
  });
  Tolerate([&] { GEncrypt::EncryptMemory(text); });
  Tolerate([&] { ZKString::ToUtf16(text); });
  return 0;
}
