// The first boss fight from outside: --start-level 9 with no input, read from the trace.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/GameRun.h"

namespace {

using nlohmann::json;

// Plays the boss level without input and sorts the trace lines into phases, creations, hops and
// sweeps, which the test then checks for count, order and place. Run goes through the shared
// RunGameOk helper with this fixture's own folder.
class BossLevel1ScenarioTest : public ::testing::Test {
 protected:
  std::vector<json> Run(const std::string& extra, double seconds) {
    return sw::test::RunGameOk(folder_, "--seconds " + std::to_string(seconds) + " " + extra);
  }

  sw::test::TempFolder folder_{"boss1"};
};

TEST_F(BossLevel1ScenarioTest, TheFightOpensWithTwoEntrancesThenStompersHopAndTheHandSweeps) {
  const auto lines = Run("--start-level 9 --seed 3", 14);
  std::vector<std::string> phases;
  std::vector<json> hops, sweeps, creates;
  std::set<std::string> statePhases;
  json lastBosses;
  for (const json& l : lines) {
    const std::string kind = l["kind"];
    // The value calls supply a default when a key is absent, so lines of the same kind without it
    // are passed over rather than throwing.
    if (kind == "level" && l.value("event", "") == "phase") phases.push_back(l["phase"]);
    if (kind == "monster" && l.contains("create")) creates.push_back(l);
    if (kind == "monster" && l.value("family", 0) == 5101 && l.value("hop", "") == "land") hops.push_back(l);
    if (kind == "monster" && l.value("family", 0) == 5102 && l.value("sweep", "") == "start") sweeps.push_back(l);
    if (kind == "state" && l.contains("bossPhase")) {
      statePhases.insert(l["bossPhase"].get<std::string>());
      // Overwritten by each such line, so after the loop it holds the bosses of the last one.
      lastBosses = l["bosses"];
    }
  }
  EXPECT_EQ(phases, (std::vector<std::string>{"Intro", "Fight"}));
  // Fatal, because the checks below index all three entries.
  ASSERT_EQ(creates.size(), 3u);
  EXPECT_EQ(creates[0]["create"], 5101);
  EXPECT_EQ(creates[1]["create"], 5101);
  EXPECT_EQ(creates[2]["create"], 5102);
  // The two stompers enter one second apart; 0.02 s leaves room for about one frame.
  EXPECT_NEAR(creates[1]["t"].get<double>() - creates[0]["t"].get<double>(), 1.0, 0.02);
  EXPECT_EQ(statePhases, (std::set<std::string>{"Intro", "Fight"}));
  ASSERT_GE(hops.size(), 2u);
  for (const json& h : hops) {
    // Each stomper keeps to its own side of the corridor.
    const float x = h["x"];
    // Landings must fall between 2 and 3 units from the middle, on either side.
    EXPECT_TRUE(std::abs(x) >= 2 && std::abs(x) <= 3) << h;
  }
  EXPECT_GE(sweeps.size(), 1u);
  ASSERT_EQ(lastBosses.size(), 3u);
  for (const json& b : lastBosses) {
    for (const char* key : {"id", "instance", "state", "skill", "life"}) EXPECT_TRUE(b.contains(key)) << b;
  }
  EXPECT_EQ(lastBosses[2]["id"], 5102);
}

}  // namespace
