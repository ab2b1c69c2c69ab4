// A pet called in the hub for a watched ad, through the command line as a player would: walk into
// the pet building, tap "take pet along", wait out the demo sponsor card; the building goes, the
// pet follows the role and comes along into the next battle. A card closed early pays nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GoldenImage.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Key(double from, double to, const char* name) {
  return nlohmann::json{{"t", from}, {"key", "down"}, {"name", name}}.dump() + "\n" +
         nlohmann::json{{"t", to}, {"key", "up"}, {"name", name}}.dump() + "\n";
}
std::string Tap(double t, int x, int y) {
  return nlohmann::json{{"t", t}, {"pointer", "down"}, {"x", x}, {"y", y}}.dump() + "\n" +
         nlohmann::json{{"t", t + 0.1}, {"pointer", "up"}, {"x", x}, {"y", y}}.dump() + "\n";
}

// The hub shows from about 3 s; at 4 units a second the role walks up from (0, -6) and left into
// the first pet building at (-2.5, -3.25). Its panel's ad button is then at design pixel
// (350, 600); the sponsor card's close button at (540, 1385).
const std::string kIntoBuilding = Key(4.0, 4.69, "W") + Key(4.7, 5.33, "A") + Tap(6.2, 350, 600);
constexpr int kCloseX = 540, kCloseY = 1385;

struct PetRun {
  std::vector<nlohmann::json> hub, battle;  // state lines by scene
  std::vector<std::string> ads;             // the ad results reported
};

PetRun Play(const std::string& script, double seconds) {
  sw::test::TempFolder dir("pets");
  fs::path scriptFile = dir.Write("script.jsonl", script);
  fs::path trace = dir / "trace.jsonl";
  const std::string cmd = std::string("'") + SPINWARD_EXE + "' --headless --seed 1 --seconds " + std::to_string(seconds) +
                          " --start-scene MainScene --ads demo --data-dir '" + (dir / "data").string() +
                          "' --script '" + scriptFile.string() + "' --trace '" + trace.string() + "' 2>'" +
                          (dir / "stderr.txt").string() + "'";
  const int raw = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
  PetRun run;
  std::ifstream in(trace);
  for (std::string text; std::getline(in, text);) {
    const nlohmann::json l = nlohmann::json::parse(text);
    if (l["kind"] == "analytics" && l["event"] == "ads_show_result") run.ads.push_back(l["properties"]["args"]);
    if (l["kind"] != "state" || !l.contains("pets")) continue;
    if (l.value("active", "") == "MainScene") run.hub.push_back(l);
    if (l.value("active", "") == "BattleScene") run.battle.push_back(l);
  }
  return run;
}

nlohmann::json PetOf(const nlohmann::json& state, int id) {
  for (const auto& pet : state["pets"]) {
    if (pet["id"] == id) return pet;
  }
  return nullptr;
}

TEST(PetScenarioTest, AWatchedAdCallsThePetWhichFollowsIntoTheNextBattle) {
  // The reward comes at the card's end (some 11.3 s); then close it, walk back right to the
  // middle path and up through the door.
  const std::string script =
      kIntoBuilding + Tap(12.5, kCloseX, kCloseY) + Key(13.0, 13.63, "D") + Key(13.7, 17.0, "W");
  PetRun run = Play(script, 23);
  EXPECT_EQ(run.ads, std::vector<std::string>{"pet_1_success"});
  ASSERT_GE(run.hub.size(), 10u);
  // On display while the ad plays, following once it paid; the building is gone from under the role.
  const nlohmann::json* during = nullptr;
  const nlohmann::json* after = nullptr;
  for (const auto& s : run.hub) {
    if (s["t"].get<double>() > 7 && s["t"].get<double>() < 11) during = &s;
    if (s["t"].get<double>() > 12 && s["t"].get<double>() < 13 && !after) after = &s;
  }
  ASSERT_TRUE(during && after);
  EXPECT_EQ(PetOf(*during, 1)["state"], "Idle");
  EXPECT_EQ((*during)["building"], "BuildPet1");
  EXPECT_NE(PetOf(*after, 1)["state"], "Idle");
  EXPECT_TRUE((*after)["building"].is_null());
  EXPECT_EQ(PetOf(*after, 2)["state"], "Idle") << "the other building's pet stays on display";
  // The pet walked up with the role.
  const nlohmann::json& last = run.hub.back();
  const nlohmann::json pet = PetOf(last, 1);
  EXPECT_LT(std::hypot(pet["x"].get<double>() - last["role"]["x"].get<double>(),
                       pet["y"].get<double>() - last["role"]["y"].get<double>()),
            4.0);

  ASSERT_FALSE(run.battle.empty()) << "the role reached the battle";
  const nlohmann::json& battle = run.battle.back();
  ASSERT_EQ(battle["pets"].size(), 1u) << battle["pets"];
  EXPECT_EQ(battle["pets"][0]["id"], 1);
  EXPECT_NE(battle["pets"][0]["state"], "Idle");
}

TEST(PetScenarioTest, ClosingTheCardEarlyLeavesThePetStanding) {
  PetRun run = Play(kIntoBuilding + Tap(8.0, kCloseX, kCloseY), 12);
  EXPECT_TRUE(std::find(run.ads.begin(), run.ads.end(), "pet_1_success") == run.ads.end());
  ASSERT_FALSE(run.hub.empty());
  const nlohmann::json& last = run.hub.back();
  EXPECT_EQ(PetOf(last, 1)["state"], "Idle");
  EXPECT_EQ(last["building"], "BuildPet1") << "the building stays";
}

// Both pets called, one ad each, then through the door: some 8 s into the first battle they
// trail the climbing role, XiaoHua by its side and XiaoPi off fetching a fragment of the first kill.
TEST(PetScenarioTest, BothPetsFollowingInBattleMatchTheirReference) {
  sw::test::TempFolder dir("pets");
  const std::string script = kIntoBuilding + Tap(12.5, kCloseX, kCloseY) + Key(13.0, 14.25, "D") + Tap(14.8, 850, 600) +
                             Tap(21.0, kCloseX, kCloseY) + Key(21.5, 22.13, "A") + Key(22.2, 25.5, "W");
  fs::path scriptFile = dir.Write("script.jsonl", script);
  fs::path shot = dir / "PetsFollowingInBattle.png";
  const std::string cmd = std::string("'") + SPINWARD_EXE +
                          "' --headless --seed 1 --seconds 33.05 --start-scene MainScene --ads demo --data-dir '" +
                          (dir / "data").string() + "' --script '" + scriptFile.string() + "' --screenshot '" +
                          shot.string() + "' --screenshot-at 33 2>'" + (dir / "stderr.txt").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  ASSERT_TRUE(fs::exists(shot)) << cmd;
  EXPECT_TRUE(sw::test::MatchesGolden(shot, "PetsFollowingInBattle"));
}

}  // namespace
