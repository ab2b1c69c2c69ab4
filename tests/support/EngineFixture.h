#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "support/TestFolder.h"

namespace sw::test {

// A headless engine over a private resource folder that a test fills with small documents,
// with the log lines it wrote kept for checks.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>(EngineOptions{true, root_});
    scene_ = &engine_->Scenes().CreateScene("Test");
  }
  void TearDown() override { engine_.reset(); }

  void WriteResource(const std::string& relative, const std::string& text) { folder_.Write(relative, text); }

  bool Logged(std::string_view fragment) const { return log_.Logged(fragment); }

  Engine& engine() { return *engine_; }
  Scene& scene() { return *scene_; }

  // Declared first, so they outlive the engine.
  TempFolder folder_;
  LogCapture log_;
  const std::filesystem::path& root_ = folder_.Path();
  std::unique_ptr<Engine> engine_;
  Scene* scene_ = nullptr;
};

}  // namespace sw::test
