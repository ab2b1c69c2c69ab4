// The role in the real scenes, through the command line: the trace's state line follows it.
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

// The state lines of a headless run that carry the role.
std::vector<nlohmann::json> RoleStates(const sw::test::TempFolder& dir, const std::string& args) {
  fs::path trace = dir / "trace.jsonl";
  std::string cmd = std::string("'") + SPINWARD_EXE + "' --headless " + args + " --data-dir '" + (dir / "data").string() +
                    "' --trace '" + trace.string() + "' 2>'" + (dir / "stderr.txt").string() + "'";
  int raw = std::system(cmd.c_str());
  // EXPECT, since gtest's fatal assertions return without a value and cannot be used in a function
  // that returns one. After a failed run the lines that were traced are still read.
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
  std::vector<nlohmann::json> out;
  std::ifstream in(trace);
  for (std::string text; std::getline(in, text);) {
    nlohmann::json l = nlohmann::json::parse(text);
    // State lines without a role are left out, so callers can index the role's fields directly.
    if (l["kind"] == "state" && l.contains("role")) out.push_back(l);
    // Applies to each line of the trace, not just the state lines, so an error logged anywhere in
    // the run fails the test that asked for it.
    EXPECT_NE(l.value("level", ""), "error") << text;
  }
  return out;
}

TEST(RoleScenarioTest, InBattleTheIdleRoleClimbsWithTheWalls) {
  sw::test::TempFolder dir("rolebattle");
  std::vector<nlohmann::json> states = RoleStates(dir, "--seconds 6.5 --start-scene BattleScene");
  // Three lines give at least two intervals to compare.
  ASSERT_GE(states.size(), 3u);
  for (size_t i = 1; i < states.size(); ++i) {
    const nlohmann::json& a = states[i - 1];
    const nlohmann::json& b = states[i];
    // Measured between neighbouring state lines and divided by their own times, so the check does
    // not depend on how far apart they fall. The same distance must match the rise of the arena's
    // top within 0.02, which ties the role to the walls and not just to some upward speed.
    const double climbed = b["role"]["y"].get<double>() - a["role"]["y"].get<double>();
    EXPECT_GT(climbed / (b["t"].get<double>() - a["t"].get<double>()), 0.5) << "units a second";
    EXPECT_NEAR(climbed, b["arena"]["top"].get<double>() - a["arena"]["top"].get<double>(), 0.02);
    EXPECT_EQ(b["role"]["x"], 0.0);
    EXPECT_EQ(b["role"]["hp"], 5) << "role 1 at full life";
  }
}

TEST(RoleScenarioTest, InTheHubTheIdleRoleStandsBelowTheMiddle) {
  sw::test::TempFolder dir("rolehub");
  std::vector<nlohmann::json> states = RoleStates(dir, "--seconds 5.5");
  ASSERT_GE(states.size(), 2u);
  for (const nlohmann::json& s : states) {
    EXPECT_EQ(s["active"], "MainScene");
    // Compares the whole object: a field added to the role's state would fail here as well as a
    // changed value.
    EXPECT_EQ(s["role"], (nlohmann::json{{"id", 1}, {"x", 0.0}, {"y", -6.0}, {"hp", 5}, {"hpMax", 5}}));
  }
}

}  // namespace

namespace {

TEST(RoleScenarioTest, TheRunStartsWithTheEquipmentNamedOnTheCommandLine) {
  sw::test::TempFolder dir("roleequip");
  std::vector<nlohmann::json> states = RoleStates(dir, "--seconds 3.5 --start-scene BattleScene --equip 19,10");
  ASSERT_FALSE(states.empty());
  // In the order named; the gold ring's circle is its table radius.
  EXPECT_EQ(states.back()["equips"], (nlohmann::json{19, 10}));
  EXPECT_EQ(states.back()["pickRadius"], 2.5);
  // No bead yet: the bead attributes at their defaults, the chosen weapon in hand.
  EXPECT_EQ(states.back()["beads"], nlohmann::json::array());
  EXPECT_EQ(states.back()["beadAttr"]["RoleScale"], 1.0);
  EXPECT_EQ(states.back()["weapon"], 1);

  // The control run, in a folder of its own so that nothing saved by the first carries over.
  // Without equipment the radius must be below 2.5, which shows that the value above comes from
  // what was worn.
  sw::test::TempFolder plain("roleplain");
  std::vector<nlohmann::json> without = RoleStates(plain, "--seconds 3.5 --start-scene BattleScene");
  ASSERT_FALSE(without.empty());
  EXPECT_EQ(without.back()["equips"], nlohmann::json::array());
  EXPECT_LT(without.back()["pickRadius"].get<double>(), 2.5);
}

}  // namespace
