// The arena seen from outside: the trace's state line follows the climbing frame.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the built game headless on a chosen scene and checks the arena's top and bottom edges in
// the trace it writes. Arena starts the process, waits for it to end and then returns the state
// lines that carry an "arena" field; the tests compare those over time.
class ArenaScenarioTest : public ::testing::Test {
 protected:
  // The "arena" fields of the state lines of a run started on `scene`, in order.
  std::vector<nlohmann::json> Arena(const std::string& scene, const std::string& extra, double seconds) {
    fs::path trace = dir_ / "trace.jsonl";
    // The extra options go in unquoted, so one string can carry several, such as "--level 3".
    std::string cmd = std::string("'") + SPINWARD_EXE + "' --headless --seconds " + std::to_string(seconds) +
                      " --start-scene " + scene + " " + extra + " --data-dir '" + (dir_ / "data").string() +
                      "' --trace '" + trace.string() + "' 2>/dev/null";
    int raw = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
    std::vector<nlohmann::json> out;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
      auto l = nlohmann::json::parse(line);
      if (l["kind"] == "state" && l.contains("arena")) out.push_back(l);
    }
    return out;
  }

  sw::test::TempFolder folder_{"arena"};
  // A reference into folder_, which therefore has to be declared first.
  const fs::path& dir_ = folder_.Path();
};

TEST_F(ArenaScenarioTest, ADesertBattleClimbsAtItsMapsSpeedInTheTrace) {
  auto lines = Arena("BattleScene", "--level 3", 9);
  ASSERT_GE(lines.size(), 3u);
  for (const auto& l : lines) {
    EXPECT_EQ(l["active"], "BattleScene");
    // The frame keeps its height of 19.2 while it climbs; top and bottom must move together.
    EXPECT_NEAR(l["arena"]["top"].get<double>() - l["arena"]["bottom"].get<double>(), 19.2, 1e-3);
  }
  // The rate is taken between the last two lines, so whatever happens at the start of the battle
  // does not affect it. Dividing by their own times avoids assuming a one second spacing.
  const auto& a = lines[lines.size() - 2];
  const auto& b = lines.back();
  const double rate = (b["arena"]["top"].get<double>() - a["arena"]["top"].get<double>()) /
                      (b["t"].get<double>() - a["t"].get<double>());
  EXPECT_NEAR(rate, 1.1, 0.02) << "the desert map's wall speed";
}

TEST_F(ArenaScenarioTest, TheHubsArenaStandsStill) {
  auto lines = Arena("MainScene", "", 6);
  ASSERT_GE(lines.size(), 2u);
  for (const auto& l : lines) {
    EXPECT_NEAR(l["arena"]["top"].get<double>(), 9.6, 1e-4);
    EXPECT_NEAR(l["arena"]["bottom"].get<double>(), -9.6, 1e-4);
  }
}

}  // namespace
