/*
 * Loads the game's tables when the store is created. OnCreate fetches the key pair first, since
 * decoding needs it, then LoadTables decodes, parses and checks each table in registration order,
 * stopping at the first failure. A failure is logged, kept in a static string and followed by a
 * request to quit.
 */
#include "tables/GTableData.h"

#include <exception>
#include <map>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "shell/GEncrypt.h"
#include "shell/ZKSingletonLifetime.h"
#include "shell/ZKString.h"

SW_REGISTER_COMPONENT(GTableData);

GTableData::GTableData() = default;
GTableData::~GTableData() = default;

std::string GTableData::DecryptTable(std::string_view _data) const { return ZKString::GZipDecrypt(_data, AES_KEY, AES_IV); }

bool GTableData::LoadTables(const std::vector<sw::Resources::TextResource>& resources, std::string& failure) {
  // Cleared first, so a failed reload leaves the store marked as not ready even though tables
  // before the failing one already hold new rows.
  _isInit = false;
  // Holds pointers into `resources`, which must stay unchanged during the call.
  std::map<std::string, const std::string*> texts;
  for (const auto& r : resources) {
    auto [it, fresh] = texts.insert_or_assign(r.name, &r.text);
    if (!fresh) sw::Log::Warning("Table: two resources are named " + r.name + "; the later in name order is used");
  }
  for (GTable::GTableBase* table : _table_units) {
    const std::string key = table->TableKey();
    auto it = texts.find(key);
    if (it == texts.end()) {
      failure = key + ": there is no resource Table/" + key;
      return false;
    }
    std::string json;
    try {
      json = DecryptTable(*it->second);
    } catch (const std::exception& e) {
      failure = key + ": does not decode: " + e.what();
      return false;
    }
    try {
      table->InitData(json);
    } catch (const std::exception& e) {
      failure = key + ": " + e.what();
      return false;
    }
    // Runs after InitData because it inspects the rows just loaded.
    if (std::string missing = table->MissingRows(); !missing.empty()) {
      failure = key + ": Table/" + key + ": " + missing;
      return false;
    }
  }
  _isInit = true;
  return true;
}

void GTableData::OnCreate() {
  sw::Engine& engine = sw::Engine::Get();
  // The failure text is static and outlives this component, so it is cleared when the engine ends.
  sw::ZKSingletonLifetime::AtEngineEnd([] { _loadFailure.clear(); });
  std::string failure;
  try {
    const GEncrypt::Settings& keys = GEncrypt::LoadSettings(engine.GetResources());
    AES_KEY = keys.Table.Key;
    AES_IV = keys.Table.IV;
  } catch (const GCodecError& e) {
    failure = std::string("Config/keys: ") + e.what();
  }
  // Without keys the load is skipped and the first failure text is kept.
  if (failure.empty() && LoadTables(engine.GetResources().LoadAllText("Table"), failure)) {
    _loadFailure.clear();
    return;
  }
  _loadFailure = "broken table package: " + failure;
  sw::Log::Error(_loadFailure);
  engine.RequestQuit();
}
