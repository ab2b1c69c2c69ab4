/*
 * Checks a table's JSON source and packs it for the game. Payload validates the text, rejects
 * duplicate identities and returns compact JSON that carries the table's name; Encode takes such a
 * text and a key pair, and Decode is its counterpart. ReadKeys loads the key settings from a file.
 * Bad sources and unusable key files are reported as PackError, with the file name in front.
 */
#include "TablePacker.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "shell/ZKString.h"
#include "tables/GTableData.h"

namespace tablepack {

using Json = nlohmann::json;

std::string_view IdentityField(std::string_view tableKey) { return tableKey == "Language" ? "Key" : "ID"; }

namespace {

// The names the table's identifiers may be written with (the game's reader takes them too).
sw::EnumNames IdNames(std::string_view tableKey) {
  // An unknown table key gives an empty list, and Payload then accepts only integer IDs.
  GTableData tables;
  for (const GTable::GTableBase* table : tables.TableUnits()) {
    if (table->TableKey() == tableKey) return table->IdNames();
  }
  return {};
}

}  // namespace

std::string Payload(std::string_view sourceText, std::string_view tableKey, const std::string& fileName) {
  Json doc;
  try {
    doc = Json::parse(sourceText);
  } catch (const Json::exception& e) {
    throw PackError(fileName + ": not JSON: " + e.what());
  }
  if (!doc.is_object()) throw PackError(fileName + ": /: expected an object with \"Items\"");
  // Unknown members are refused rather than dropped, because only Items is copied into the result
  // and a misspelt name would vanish unnoticed.
  for (const auto& [name, value] : doc.items()) {
    if (name == "version") {
      if (!value.is_number_integer()) throw PackError(fileName + ": /version: expected an integer");
    } else if (name != "Items") {
      throw PackError(fileName + ": /" + name + ": unknown member (a table source holds \"version\" and \"Items\")");
    }
  }
  auto items = doc.find("Items");
  if (items == doc.end() || !items->is_array()) throw PackError(fileName + ": /Items: expected an array");

  const std::string field(IdentityField(tableKey));
  const sw::EnumNames idNames = field == "ID" ? IdNames(tableKey) : sw::EnumNames();
  std::map<std::string, size_t> seen;
  for (size_t i = 0; i < items->size(); ++i) {
    const Json& row = (*items)[i];
    std::string where = fileName + ": /Items/" + std::to_string(i);
    if (!row.is_object()) throw PackError(where + ": expected a record object");
    auto id = row.find(field);
    // A missing field counts as its default, so one row may leave it out, but a second such row,
    // or one that spells out 0 or an empty Key, is a duplicate. dump keeps the quotes on strings,
    // hence the quoted empty text.
    std::string identity = id == row.end() ? (field == "ID" ? "0" : "\"\"") : id->dump();
    if (id != row.end() && field == "ID" && id->is_string() && !idNames.empty()) {
      // A name and its number are one identity.
      const sw::EnumValueName* named = sw::FindEnumName(idNames, id->get_ref<const std::string&>());
      if (!named) {
        throw PackError(where + "/ID: expected an integer or one of " + sw::EnumNameList(idNames) + ", got " +
                        identity);
      }
      // If a name stands for 3, a row using the name and a row using 3 both become "3" and collide
      // below. Only the comparison uses the number; the row itself is packed as written.
      identity = std::to_string(named->value);
    } else if (id != row.end() && !(field == "ID" ? id->is_number_integer() : id->is_string())) {
      throw PackError(where + "/" + field + ": expected " + (field == "ID" ? "an integer" : "a string"));
    }
    // emplace keeps the first row's index on a clash, so the message can point to both rows.
    auto [it, fresh] = seen.emplace(identity, i);
    if (!fresh) {
      throw PackError(where + "/" + field + ": " + identity + " is already the " + field + " of /Items/" +
                      std::to_string(it->second));
    }
  }
  // The name lets the game tell one table from another whatever file holds it.
  return Json{{"Table", std::string(tableKey)}, {"Items", *items}}.dump();
}

std::string Encode(const std::string& payload, const GEncrypt::KeyPair& keys) {
  return ZKString::GZipEncrypt(payload, keys.Key, keys.IV);
}

std::string Decode(std::string_view encoded, const GEncrypt::KeyPair& keys) {
  return ZKString::GZipDecrypt(encoded, keys.Key, keys.IV);
}

GEncrypt::Settings ReadKeys(const std::filesystem::path& keysFile) {
  std::ifstream in(keysFile, std::ios::binary);
  if (!in) throw PackError(keysFile.string() + ": cannot read the key settings");
  std::ostringstream text;
  text << in.rdbuf();
  // Rethrown with the path, since the parser is given only the text and cannot name the file.
  try {
    return GEncrypt::ParseSettings(text.str());
  } catch (const GCodecError& e) {
    throw PackError(keysFile.string() + ": " + e.what());
  }
}

}  // namespace tablepack
