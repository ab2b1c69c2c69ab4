// Boots the built game headless with its real scenes and reads the trace, as a player's run would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the built game headless in a folder of its own and turns its trace into JSON lines. The
// test reduces those lines to an ordered list of steps and compares it whole, so a step that is
// missing, added or out of turn fails it. Timing is checked separately, from the moments noted
// along the way.
class BootScenarioTest : public ::testing::Test {
 protected:

  std::vector<nlohmann::json> Run(double seconds) {
    fs::path trace = dir_ / "trace.jsonl";
    std::string cmd = std::string("'") + SPINWARD_EXE + "' --headless --seconds " + std::to_string(seconds) +
                      " --data-dir '" + (dir_ / "data").string() + "' --trace '" + trace.string() + "' 2>'" +
                      (dir_ / "stderr.txt").string() + "'";
    int raw = std::system(cmd.c_str());
    // A non-fatal check, so the trace is still read after a bad exit and the later checks can show
    // how far the run got.
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
    std::vector<nlohmann::json> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  sw::test::TempFolder folder_{"boot"};
  const fs::path& dir_ = folder_.Path();
};

TEST_F(BootScenarioTest, BootShowsTheSplashThenReachesTheHubUnderTheCover) {
  auto lines = Run(5);
  // Trace times start at zero, so -1 marks a moment that was not seen.
  double musicAt = -1, switchAt = -1, coverInAt = -1, coverShownAt = -1;
  // Switch stages, the engine's scene operations and the screens' own lines, in trace order.
  std::vector<std::string> steps;
  for (const auto& l : lines) {
    if (l["kind"] == "boot" && l["step"] == "music") musicAt = l["t"];
    if (l["kind"] == "ui") {
      if (l.contains("splash")) steps.push_back("splash");
      // Other screen lines are left out of the list, so new kinds of them do not disturb the
      // comparison.
      if (!l.contains("cover")) continue;
      EXPECT_EQ(l["boss"], false);
      if (l["cover"] == "in") coverInAt = l["t"];
      if (l["cover"] == "shown") coverShownAt = l["t"];
      steps.push_back("cover " + l["cover"].get<std::string>());
      continue;
    }
    if (l["kind"] != "scene") continue;
    if (l.contains("stage")) {
      if (l["stage"] == "switch") {
        switchAt = l["t"];
        EXPECT_EQ(l["from"], "Boot");
        EXPECT_EQ(l["to"], "MainScene");
        EXPECT_EQ(l["boss"], false);
      }
      // Scene lines come in two shapes: a switch stage goes in by its bare name, an engine
      // operation as its op and scene, such as "load Boot".
      steps.push_back(l["stage"]);
    } else {
      steps.push_back(l["op"].get<std::string>() + " " + l["name"].get<std::string>());
    }
  }
  ASSERT_GE(musicAt, 0) << "the hub music started";
  // The switch waits 2 s after the hub music starts. The tolerance is far below one frame, so
  // being a single frame off fails.
  EXPECT_NEAR(switchAt - musicAt, 2.0, 1e-6);
  EXPECT_GT(coverShownAt - coverInAt, 0.5) << "the cover assembles tile by tile";
  EXPECT_EQ(steps, (std::vector<std::string>{
                       "load Boot", "active Boot", "splash",
                       "switch", "load TransitionScene", "cover in",   // A: the cover scene goes on top
                       "cover shown", "cover_shown", "unload Boot", "active TransitionScene",
                       "previous_unloaded", "cleared",                  // B: old scene gone, bus emptied
                       "load MainScene", "next_loaded", "active MainScene", "next_active", "reveal",
                       "cover out", "cover gone",                       // the cover breaks away
                       "reveal_done", "unload TransitionScene", "end",  // C: the cover scene goes
                   }));
  // There is a last line to take, since the check on musicAt above stops the test when the trace
  // is empty.
  const auto& last = lines.back();
  ASSERT_EQ(last["kind"], "state");
  EXPECT_EQ(last["active"], "MainScene");
  EXPECT_EQ(last["scenes"], nlohmann::json::array({"MainScene"}));
}

}  // namespace
