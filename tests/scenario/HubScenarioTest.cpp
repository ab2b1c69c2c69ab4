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

std::string Pointer(double t, const char* phase, int x, int y) {
  return nlohmann::json{{"t", t}, {"pointer", phase}, {"x", x}, {"y", y}}.dump() + "\n";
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


TEST(HubScenarioTest, WalkingOntoAShopSlotAndPressingBuySpendsTheStarsAndRemovesTheSlot) {
  sw::test::TempFolder dir("hub");
  // Up the middle path to y 2.6, then left onto the middle slot at (-2.35, 2.75), passing over the
  // right one; the camera then sits at its top (y 2), which puts the slot's Buy at (305, 709).
  const std::string script = Key(4.0, "down", "W") + Key(6.15, "up", "W") + Key(6.2, "down", "A") +
                             Key(6.78, "up", "A") + Pointer(7.2, "down", 305, 709) + Pointer(7.25, "up", 305, 709);
  fs::path scriptFile = dir.Write("script.jsonl", script);
  fs::path trace = dir / "trace.jsonl";
  const std::string cmd = std::string("'") + SPINWARD_EXE +
                          "' --headless --seed 1 --seconds 8 --start-level 3 --start-scene MainScene --stars 12 --data-dir '" +
                          (dir / "data").string() + "' --script '" + scriptFile.string() + "' --trace '" +
                          trace.string() + "' 2>'" + (dir / "stderr.txt").string() + "'";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;

  std::vector<std::string> events;  // the banner and the star count, in order
  nlohmann::json bannerName, lastState, offersBefore;
  std::ifstream in(trace);
  for (std::string text; std::getline(in, text);) {
    const nlohmann::json l = nlohmann::json::parse(text);
    const std::string name = l.value("name", "");
    if (l["kind"] == "event" && (name == "TOPTEXT_SHOW" || name == "TOPTEXT_HIDE" || name == "STAR_NUMBER_UPDATE")) {
      events.push_back(name);
      if (name == "TOPTEXT_SHOW") bannerName = l["arg"]["Name"];
    }
    if (l["kind"] == "state" && l.value("active", "") == "MainScene") {
      if (events.empty() && l.contains("offers")) offersBefore = l["offers"];
      lastState = l;
    }
  }
  // Three offers at level 3's price, none bought yet.
  ASSERT_EQ(offersBefore.size(), 3u) << offersBefore;
  for (const auto& offer : offersBefore) {
    EXPECT_EQ(offer["price"], 10);
    EXPECT_EQ(offer["bought"], false);
  }
  // Over the right slot to the middle one: the banner follows, then Buy spends and the banner goes.
  EXPECT_EQ(events, (std::vector<std::string>{"TOPTEXT_SHOW", "TOPTEXT_SHOW", "TOPTEXT_HIDE", "TOPTEXT_SHOW",
                                              "STAR_NUMBER_UPDATE", "TOPTEXT_HIDE"}));
  EXPECT_FALSE(bannerName.get<std::string>().empty());

  const nlohmann::json& offers = lastState["offers"];
  ASSERT_EQ(offers.size(), 3u);
  EXPECT_EQ(offers[1]["bought"], true);
  EXPECT_EQ(offers[0]["bought"], false);
  EXPECT_EQ(offers[2]["bought"], false);
  EXPECT_EQ(lastState["stars"], 2);
  EXPECT_EQ(lastState["equips"], nlohmann::json::array({offers[1]["equip"]})) << "the role carries it at once";
  EXPECT_TRUE(lastState["building"].is_null()) << "the slot is gone from under the role";
}

}  // namespace
