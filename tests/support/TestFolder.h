#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace sw::test {

// An empty folder of its own for the running test, under the system's temporary folder, removed
// with everything in it when the object goes. The name holds the process id and the test's name,
// so tests running side by side never share one.
class TempFolder {
 public:
  explicit TempFolder(std::string_view tag = "test") {
    std::string name = "spinward-" + std::string(tag) + "-" + std::to_string(::getpid());
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
      name += "-" + std::string(info->test_suite_name()) + "-" + info->name();
    }
    // Parameterised names hold '/'.
    for (char& c : name) {
      if (c == '/' || c == '\\' || c == ' ') c = '-';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

  // Writes `bytes` to a file below the folder, making its parent folders.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

 private:
  std::filesystem::path path_;
};

// The log lines at or above `lowest` written while it lives, warnings and errors also on their
// own. Lines may come from any thread; the accessors return copies.
class LogCapture {
 public:
  explicit LogCapture(LogLevel lowest = LogLevel::Debug) {
    sink_ = Log::AddSink([this, lowest](LogLevel level, std::string_view text) {
      if (level < lowest) return;
      std::lock_guard lock(mutex_);
      lines_.emplace_back(text);
      if (level >= LogLevel::Warning) warnings_.emplace_back(text);
    });
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture() { Log::RemoveSink(sink_); }

  std::vector<std::string> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::vector<std::string> Warnings() const {
    std::lock_guard lock(mutex_);
    return warnings_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    warnings_.clear();
  }

  // How many lines hold every fragment given.
  int Count(std::string_view a, std::string_view b = "") const { return CountIn(lines_, a, b); }
  int CountWarnings(std::string_view a, std::string_view b = "") const { return CountIn(warnings_, a, b); }
  bool Logged(std::string_view a, std::string_view b = "") const { return Count(a, b) > 0; }
  bool Warned(std::string_view a, std::string_view b = "") const { return CountWarnings(a, b) > 0; }

 private:
  int CountIn(const std::vector<std::string>& lines, std::string_view a, std::string_view b) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const std::string& line : lines) {
      n += line.find(a) != std::string::npos && line.find(b) != std::string::npos;
    }
    return n;
  }

  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<std::string> warnings_;
  int sink_ = 0;
};

}  // namespace sw::test
