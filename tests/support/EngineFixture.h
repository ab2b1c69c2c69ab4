#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/core/Log.h"

namespace sw::test {

// A headless engine over a private resource folder that a test fills with small documents,
// with the log lines it wrote kept for checks.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("spinward-test-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    engine_ = std::make_unique<Engine>(EngineOptions{true, root_});
    scene_ = &engine_->Scenes().CreateScene("Test");
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
      logs_.emplace_back(text);
      if (level >= LogLevel::Warning) warnings_.emplace_back(text);
    });
  }
  void TearDown() override {
    engine_.reset();
    Log::RemoveSink(sink_);
    std::filesystem::remove_all(root_);
  }

  void WriteResource(const std::string& relative, const std::string& text) {
    auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  bool Logged(std::string_view fragment) const {
    for (auto& line : logs_) {
      if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

  Engine& engine() { return *engine_; }
  Scene& scene() { return *scene_; }

  std::filesystem::path root_;
  std::unique_ptr<Engine> engine_;
  Scene* scene_ = nullptr;
  std::vector<std::string> logs_;
  std::vector<std::string> warnings_;
  int sink_ = 0;
};

}  // namespace sw::test
