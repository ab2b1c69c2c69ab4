#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "shell/GEncrypt.h"

namespace tablepack {

// A source that cannot be packed; the message names the file, the place inside it and why.
class PackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The field that identifies a record of the table: "Key" for the language table, "ID" elsewhere.
std::string_view IdentityField(std::string_view tableKey);

// Checks a table source ({"version": n?, "Items": [ {...}, ... ]}) and returns the payload the
// game reads: {"Items": [...], "Table": "<key>"} as compact JSON. Two records with one identity are rejected.
std::string Payload(std::string_view sourceText, std::string_view tableKey, const std::string& fileName);

// The payload in the storage envelope under the table key pair.
std::string Encode(const std::string& payload, const GEncrypt::KeyPair& keys);
// An encoded table back to its JSON text; throws GCodecError.
std::string Decode(std::string_view encoded, const GEncrypt::KeyPair& keys);

GEncrypt::Settings ReadKeys(const std::filesystem::path& keysFile);

}  // namespace tablepack
