// The hub opened at a later level with stars in hand, through the command line: the run starts
// in the hub, not in battle, with its stars, and the state line follows the role into a building.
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

std::string Key(double t, const char* phase, const char* name) {
  return nlohmann::json{{"t", t}, {"key", phase}, {"name", name}}.dump() + "\n";
}

TEST(HubScenarioTest, StartLevelWithTheHubOpensItWithTheStarsAndTracesTheBuildingTheRoleIsIn) {
  sw::test::TempFolder dir("hub");
  // The hub shows from about 3 s. At 4 units a second the role walks up from (0, -6) to y -2.2,
  // then up and right into the smithy at (2.5, -0.25) and stays.
  const std::string script = Key(4.0, "down", "W") + Key(4.95, "down", "D") + Key(5.83, "up", "W") + Key(5.83, "up", "D");
  fs::path scriptFile = dir.Write("script.jsonl", script);
  fs::path trace = dir / "trace.jsonl";
  const std::string cmd = std::string("'") + SPINWARD_EXE +
                          "' --headless --seed 1 --seconds 7 --start-level 9 --start-scene MainScene --stars 12 --data-dir '" +
                          (dir / "data").string() + "' --script '" + scriptFile.string() + "' --trace '" +
                          trace.string() + "' 2>'" + (dir / "stderr.txt").string() + "'";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;

  bool battle = false;
  std::vector<nlohmann::json> hubStates;
  std::ifstream in(trace);
  for (std::string text; std::getline(in, text);) {
    const nlohmann::json l = nlohmann::json::parse(text);
    if (l["kind"] == "scene" && l.value("name", "") == "BattleScene") battle = true;
    if (l["kind"] == "state" && l.value("active", "") == "MainScene") hubStates.push_back(l);
  }
  EXPECT_FALSE(battle) << "the hub opens instead of the battle";
  ASSERT_GE(hubStates.size(), 4u);
  EXPECT_EQ(hubStates.front()["stars"], 12);
  EXPECT_TRUE(hubStates.front()["building"].is_null()) << "the role starts outside every building";
  EXPECT_EQ(hubStates.back()["building"], "BuildWeapon");
  EXPECT_EQ(hubStates.back()["stars"], 12);
}

}  // namespace
