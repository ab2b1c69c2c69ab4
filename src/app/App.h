#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sw {

// What the command line asks for.
struct AppOptions {
  bool headless = false;
  std::optional<double> seconds;
  std::optional<int64_t> frames;
  uint64_t seed = 0;
  bool seedGiven = false;
  std::filesystem::path dataDir;
  std::filesystem::path resourceDir;
  std::string startScene;
  // The level the run starts at; checked against the level table when the run starts.
  std::optional<int64_t> level;
  // A run started at this level, levels before it completed, opening the battle from the boot
  // (or the hub, with --start-scene MainScene).
  std::optional<int64_t> startLevel;
  // The whole stars the run starts with.
  std::optional<int64_t> stars;
  // The equipment the run starts owning, in order; checked against the equipment table.
  std::vector<int64_t> equip;
  std::string lang;
  bool offline = false;
  std::string ads;  // "", "none" or "demo"
  std::filesystem::path script;
  std::filesystem::path trace;
  std::filesystem::path screenshot;
  std::optional<double> screenshotAt;
  bool verbose = false;
  bool help = false;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws UsageError with a one-line reason.
AppOptions ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

// Runs the game; returns the process exit status (0 clean, 1 a fault during the run,
// 2 bad arguments, broken content or an unusable data folder, 3 broken tables or keys).
int RunApp(const AppOptions& options, const std::filesystem::path& exeDir);
int Main(int argc, char** argv);

}  // namespace sw
