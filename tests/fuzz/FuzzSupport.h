#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace sw::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Fuzzers run a decoder thousands of times a second: no log line reaches stderr.
inline void QuietLog() { Log::SetStderrThreshold(static_cast<LogLevel>(static_cast<int>(LogLevel::Error) + 1)); }

// A scratch folder of this process, made on first use and removed when the run ends. It lies in
// memory where it can, since the preference store syncs every file it writes.
class ScratchDir {
 public:
  ScratchDir() {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    path_ = base / ("spinward-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline const std::filesystem::path& ScratchFolder() {
  static const ScratchDir dir;
  return dir.Path();
}

}  // namespace sw::fuzz
