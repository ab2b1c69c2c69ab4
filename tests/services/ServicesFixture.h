#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/scene/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/PrefStore.h"
#include "platform/core/Random.h"
#include "app/GameWiring.h"
#include "services/DemoAdProvider.h"
#include "services/PXSDK.h"
#include "support/TestFolder.h"

namespace sw::test {

// A headless engine over the built resources with a preference store in a private folder, a
// trace file and the log kept for checks. Service settings start from their defaults.
class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    WireGame();
    StartEngine();
  }
  void TearDown() override {
    engine_.reset();
    ResetSettings();
  }

  static void ResetSettings() {
    PXSDK::SetProviderName("none");
    PXSDK::Settings() = {};
    DemoAdProvider::Settings() = {};
  }

  // A new engine on the same data folder, as a relaunch.
  void StartEngine() {
    engine_.reset();
    engine_ = std::make_unique<Engine>(EngineOptions{true, SPINWARD_RESOURCES_DIR});
    engine_->Random().Seed(7);
    engine_->SetPrefs(std::make_unique<PrefStore>(dir_ / "data"));
    ++traceNumber_;
    ASSERT_TRUE(engine_->GetTrace().Open(TracePath().string()));
    engine_->Scenes().CreateScene("Test");
  }
  std::filesystem::path TracePath() const { return dir_ / ("trace" + std::to_string(traceNumber_) + ".jsonl"); }

  // Runs frames until `done` holds, at most `seconds` of engine time; returns whether it held.
  template <class Fn>
  bool RunUntil(Fn done, double seconds = 10) {
    const double end = engine_->Time() + seconds;
    while (!done() && engine_->Time() < end) engine_->Frame();
    return done();
  }

  static std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
  }
  std::vector<nlohmann::json> TraceLines(std::string_view kind) {
    engine_->GetTrace().Close();
    std::vector<nlohmann::json> out;
    for (auto& line : ReadLines(TracePath())) {
      if (line.value("kind", "") == kind) out.push_back(line);
    }
    return out;
  }
  int Logged(std::string_view fragment) const { return log_.Count(fragment); }

  Engine& engine() { return *engine_; }

  // Declared first, so they outlive the engine.
  TempFolder folder_{"services"};
  LogCapture log_;
  const std::filesystem::path& dir_ = folder_.Path();
  std::unique_ptr<Engine> engine_;
  int traceNumber_ = 0;
};

}  // namespace sw::test
