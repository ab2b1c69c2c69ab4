#pragma once
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace sw::bench {

// The built resource folder: $SPINWARD_RESOURCES, else beside or above the benchmark program.
inline std::filesystem::path Resources() {
  if (const char* env = std::getenv("SPINWARD_RESOURCES")) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  for (auto dir = exe; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "resources/Atlas/Main.json")) return dir / "resources";
  }
  return exe / "resources";
}

}  // namespace sw::bench
