#pragma once
// A headless engine over the built resources with a preference store in a private folder, the
// player-data hub started on it, and what the bus and the log said.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/GameWiring.h"
#include "platform/device/Device.h"
#include "platform/scene/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/PrefStore.h"
#include "shell/GEncrypt.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GGameConfig.h"
#include "shell/ZKString.h"
#include "userdata/GUserData.h"
#include "support/TestFolder.h"

namespace udtest {

namespace fs = std::filesystem;

// Counts the posts of one event and keeps their arguments.
class EventTap : public sw::Component {
 public:
  void On(const sw::ZKEventArg& arg) { args.push_back(arg); }
  std::vector<sw::ZKEventArg> args;
};

class UserDataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
  }
  void TearDown() override {
    engine_.reset();
  }

  // A fresh engine over the same data folder, as a relaunch of the game; the hub is not made.
  sw::Engine& Launch() {
    engine_.reset();
    sw::WireGame();
    engine_ = std::make_unique<sw::Engine>(sw::EngineOptions{true, resources_});
    if (language_) engine_->Device().SetLanguageOverride(language_);
    if (clock_) engine_->Device().SetClockOverride(clock_);
    engine_->SetPrefs(std::make_unique<sw::PrefStore>(dir_ / "data"));
    engine_->Scenes().CreateScene("Test");
    // Reading every clip takes most of a start-up; only the audio tests need them.
    if (!withClips_) sw::GGameConfig::Instance().AudioPath = "Audio/none";
    return *engine_;
  }
  // Launches, makes the hub and runs until it is ready.
  GUserData& Start() {
    Launch();
    GUserData& hub = *GUserData::Instance();
    for (int i = 0; i < 60 && !hub.IsInit(); ++i) engine_->RunFrames(1);
    EXPECT_TRUE(hub.IsInit());
    return hub;
  }

  // Runs the next launches over a copy of the built resources whose table `key` holds `items`
  // instead (the rows as the table source writes them).
  void ReplaceTable(const std::string& key, const nlohmann::json& items) {
    if (resources_ == fs::path(SPINWARD_RESOURCES_DIR)) {
      resources_ = dir_ / "resources";
      fs::create_directories(dir_);
      fs::copy(SPINWARD_RESOURCES_DIR, resources_, fs::copy_options::recursive);
    }
    std::ifstream in(fs::path(SPINWARD_SOURCE_DIR) / "content" / "config" / "keys.json");
    nlohmann::json keys = nlohmann::json::parse(in);
    std::ofstream(resources_ / "Table" / (key + ".txt"), std::ios::binary)
        << ZKString::GZipEncrypt(nlohmann::json{{"Table", key}, {"Items", items}}.dump(),
                                 keys["Table"]["Key"].get<std::string>(), keys["Table"]["IV"].get<std::string>());
  }
  // A table source's rows.
  static nlohmann::json SourceRows(const std::string& key) {
    std::ifstream in(fs::path(SPINWARD_SOURCE_DIR) / "content" / "tables" / (key + ".json"));
    return nlohmann::json::parse(in)["Items"];
  }

  sw::PrefStore& Store() { return *engine_->Prefs(); }
  // The decoded JSON under a key of the running store; null when absent.
  nlohmann::json Stored(const std::string& key) {
    std::string text = Store().GetString(key, "");
    if (text.empty()) return nullptr;
    return nlohmann::json::parse(ZKString::GZipDecrypt(text, UserKey().Key, UserKey().IV));
  }
  // Stores `json` under a key as the game would, before the hub starts.
  void Seal(const std::string& key, const std::string& json) {
    Store().SetString(key, ZKString::GZipEncrypt(json, UserKey().Key, UserKey().IV));
  }
  static const GEncrypt::KeyPair& UserKey() { return GEncrypt::CurrentSettings().User; }

  // Starts listening to an event; the tap lives until the engine goes.
  EventTap& Tap(std::string_view name) {
    auto& object = engine_->CreateObject("Tap " + std::string(name));
    object.MarkAppWide();
    EventTap& tap = object.AddComponent<EventTap>();
    sw::GEventManager::Instance().AddAction(name, sw::ZKAction(&tap, &EventTap::On));
    return tap;
  }

  // Whether a warning or an error held both fragments.
  bool Logged(std::string_view a, std::string_view b = "") const { return log_.Warned(a, b); }

  bool withClips_ = false;
  // Declared first, so they outlive the engine.
  sw::test::TempFolder folder_{"userdata"};
  sw::test::LogCapture log_;
  const fs::path& dir_ = folder_.Path();
  fs::path resources_ = SPINWARD_RESOURCES_DIR;
  std::unique_ptr<sw::Engine> engine_;
  // What the device says in every launch from now on (a relaunch is a new engine).
  std::optional<sw::SystemLanguage> language_;
  std::function<int64_t()> clock_;
};

}  // namespace udtest
