// The last boss level from outside: --start-level 10 opens the fight, and the trace's state line
// follows the boss's cycle and its minion pool.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameRun.h"

namespace {

using nlohmann::json;

class FinalBossScenarioTest : public ::testing::Test {
 protected:
  std::vector<json> Run(const std::string& extra, double seconds) {
    return sw::test::RunGameOk(folder_, "--seconds " + std::to_string(seconds) + " " + extra);
  }

  sw::test::TempFolder folder_{"finalboss"};
};

// No input: behind the mask, then the boss summons and fires while its minions in use rise.
TEST_F(FinalBossScenarioTest, TheStateLineFollowsTheBossesSummonsVolleysAndMinions) {
  const auto lines = Run("--start-level 10 --seed 4", 16);
  std::vector<json> states;
  for (const json& l : lines) {
    if (l["kind"] == "state" && l.contains("bosses")) states.push_back(l);
  }
  ASSERT_GE(states.size(), 10u);
  EXPECT_EQ(states.front()["bossPhase"], "Intro");
  EXPECT_EQ(states.front()["minions"], (json{{"inUse", 0}, {"idle", 20}}));
  const json& boss = states.front()["bosses"].at(0);
  EXPECT_EQ(boss["id"], 5103);
  EXPECT_EQ(boss["skill"], "None");
  EXPECT_GT(boss["instance"].get<int>(), 0);
  EXPECT_EQ(boss["life"], 150);

  int summons = 0;
  int volleys = 0;
  size_t maxInUse = 0;
  bool fought = false;
  for (const json& s : states) {
    const json& b = s["bosses"].at(0);
    EXPECT_GE(b["summons"].get<int>(), summons);
    EXPECT_GE(b["volleys"].get<int>(), volleys);
    summons = b["summons"];
    volleys = b["volleys"];
    maxInUse = std::max(maxInUse, s["minions"]["inUse"].get<size_t>());
    fought = fought || s["bossPhase"] == "Fight";
    EXPECT_GE(s["minions"]["inUse"].get<size_t>() + s["minions"]["idle"].get<size_t>(), 20u);  // made up front
  }
  EXPECT_TRUE(fought);
  EXPECT_GE(summons, 1);
  EXPECT_GE(volleys, 2);
  EXPECT_GE(maxInUse, 9u);
  // The creature is listed beside its boss, hidden until its release.
  EXPECT_EQ(states.back()["bosses"].at(1)["id"], 5104);
}

}  // namespace
