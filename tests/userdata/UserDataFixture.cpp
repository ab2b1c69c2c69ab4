/*
 * Decrypts a stored entry with the user key pair and parses it; empty text gives null.
 */
#include "UserDataFixture.h"

#include <nlohmann/json.hpp>

namespace udtest {

nlohmann::json UserDataFixture::Stored(const std::string& key) {
  std::string text = Store().GetString(key, "");
  if (text.empty()) return nullptr;
  return nlohmann::json::parse(ZKString::GZipDecrypt(text, UserKey().Key, UserKey().IV));
}

}  // namespace udtest
