#pragma once
// A headless engine over a private resource folder holding key settings and encoded tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/core/Log.h"
#include "shell/GEncrypt.h"
#include "shell/ZKString.h"
#include "support/TestFolder.h"
#include "tables/GTableEnums.h"

namespace tabletest {

inline const char* kKeys = R"({"Table": {"Key": "K123456789abcdef", "IV": "I123456789abcdef"},
  "User": {"Key": "U123456789abcdef", "IV": "V123456789abcdef"}, "Scramble": 77})";

inline const std::vector<std::string>& TableKeys() {
  static const std::vector<std::string> keys = {"Attribute", "Audio",      "Language", "Role",  "RoleWeapon", "Obstacle",
                                                "Monster",   "Effect",     "Drop",     "SkillParam", "Bullet", "Level",
                                                "Equip",     "Unlock",     "Bead",     "Pet"};
  return keys;
}

class TableFixture : public ::testing::Test {
 public:
  void SetUp() override {
    Write("Config/keys.json", kKeys);
  }
  void TearDown() override { engine_.reset(); }

  void Write(const std::string& relative, const std::string& text) { folder_.Write(relative, text); }
  static std::string Seal(const std::string& json) {
    return ZKString::GZipEncrypt(json, "K123456789abcdef", "I123456789abcdef");
  }
  // The least a table holds for the store to take it: its name and the rows the game looks up.
  static std::string MinimalTable(const std::string& key) {
    nlohmann::json items = nlohmann::json::array();
    auto everyValue = [&]<class E>(E) {
      for (const auto& [value, name] : sw::EnumInfo<E>::entries) {
        if (static_cast<int>(value) != 0) items.push_back({{"ID", static_cast<int>(value)}});
      }
    };
    if (key == "Attribute") everyValue(GTable::AttributeID{});
    else if (key == "Audio") everyValue(GTable::AudioID{});
    else if (key == "Bullet") everyValue(GTable::BulletID{});
    else if (key == "Drop") everyValue(GTable::DropID{});
    else if (key == "Effect") everyValue(GTable::EffectID{});
    else if (key == "Equip") everyValue(GTable::EquipID{});
    else if (key == "Unlock") everyValue(GTable::UnlockID{});
    else if (key == "Language") items.push_back({{"Key", "hi"}, {"English", "Hi"}});
    else items.push_back({{"ID", 1}});
    return nlohmann::json{{"Table", key}, {"Items", items}}.dump();
  }
  // Every table at its least (MinimalTable), except those given.
  void WriteTables(const std::map<std::string, std::string>& json = {}) {
    for (const std::string& key : TableKeys()) {
      auto it = json.find(key);
      Write("Table/" + key + ".txt", Seal(it == json.end() ? MinimalTable(key) : it->second));
    }
  }
  sw::Engine& StartEngine() {
    engine_ = std::make_unique<sw::Engine>(sw::EngineOptions{true, root_});
    engine_->Scenes().CreateScene("Test");
    return *engine_;
  }
  // Whether a warning or an error held the fragment.
  bool Logged(std::string_view fragment) const { return log_.Warned(fragment); }

  // Declared first, so they outlive the engine.
  sw::test::TempFolder folder_{"tables"};
  sw::test::LogCapture log_;
  const std::filesystem::path& root_ = folder_.Path();
  std::unique_ptr<sw::Engine> engine_;
};

}  // namespace tabletest
