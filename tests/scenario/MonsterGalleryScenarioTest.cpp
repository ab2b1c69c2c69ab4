// The monsters gallery through the command line: the family picker's keys and arrows, and the
// families it shows fighting the role as the script steers it, read back from the trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kFrame = 1.0 / 60;

std::string Key(double t, const char* phase, const char* name) {
  return json{{"t", t}, {"key", phase}, {"name", name}}.dump() + "\n";
}
std::string Hold(const char* name, double from, double to) { return Key(from, "down", name) + Key(to, "up", name); }

// `count` presses of Left (count < 0) or Right from `at` on, three frames apart; the pick lands
// on the last press, returned in `pickedAt`.
std::string Picks(int count, double at, double* pickedAt = nullptr) {
  std::string out;
  const char* name = count < 0 ? "Left" : "Right";
  double t = at;
  for (int i = 0; i < std::abs(count); ++i, t += 3 * kFrame) out += Hold(name, t, t + kFrame);
  if (pickedAt) *pickedAt = t - 3 * kFrame;
  return out;
}

using GalleryRun = sw::test::GameRun;

GalleryRun RunGallery(const sw::test::TempFolder& dir, double seconds, const std::string& script) {
  return sw::test::RunGame(dir, "--seed 1 --seconds " + std::to_string(seconds) + " --start-scene GalleryMonsters", script);
}

std::vector<int> PickedFamilies(const GalleryRun& run) {
  std::vector<int> ids;
  for (const json& l : run.lines) {
    if (l["kind"] == "gallery" && l["event"] == "family") ids.push_back(l["id"]);
  }
  return ids;
}

// The skill-parameter row of a family, from the table's source.
json SkillParams(int row) {
  std::ifstream in(fs::path(SPINWARD_SOURCE_DIR) / "content" / "tables" / "SkillParam.json");
  const json table = json::parse(in);
  for (const json& item : table["Items"]) {
    if (item["ID"] == row) return json::parse(item["Param"].get<std::string>());
  }
  ADD_FAILURE() << "no skill-parameter row " << row;
  return json::object();
}

TEST(MonsterGalleryScenarioTest, TheKeysAndTheArrowsStepThroughTheFamiliesWrappingAtTheEnds) {
  sw::test::TempFolder dir("monsterpicks");
  // The right arrow sits in the top right corner of the design screen, its centre at (906, 100).
  const std::string click = json{{"t", 1.0}, {"pointer", "down"}, {"x", 906}, {"y", 100}}.dump() + "\n" +
                            json{{"t", 1.05}, {"pointer", "up"}, {"x", 906}, {"y", 100}}.dump() + "\n";
  GalleryRun run = RunGallery(dir, 1.5, Picks(-1, 0.3) + Picks(2, 0.5) + click);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(PickedFamilies(run), (std::vector<int>{101, 1403, 101, 102, 103}));
  // 103 comes with a mortar beside it, and each pick takes the last one's monsters away.
  std::vector<int> created;
  for (const json& l : run.lines) {
    if (l["kind"] == "monster" && l.contains("create")) created.push_back(l["create"]);
  }
  EXPECT_EQ(created, (std::vector<int>{101, 1403, 101, 102, 103, 1101}));
}

TEST(MonsterGalleryScenarioTest, TheBladeWearsTheGuardDownAndItComesBackAfterAPause) {
  sw::test::TempFolder dir("monsterguard");
  // Up to just below the guard (1102, life 4, two blades), then a nudge every two seconds: each
  // strike on its body knocks it away, and the next nudge brings the blade back to it.
  double picked = 0;
  std::string script = Picks(5, 0.2, &picked) + Hold("Up", 0.6, 1.6);
  for (double t : {2.5, 4.5, 6.5}) script += Hold("Up", t, t + 0.1);
  GalleryRun run = RunGallery(dir, 10, script);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(PickedFamilies(run).back(), 1102);

  int combosBeforeDeath = 0, starsAfterDeath = 0, creates = 0;
  double diedAt = -1, respawnAt = -1;
  std::vector<int> dieEvents;
  for (const json& l : run.lines) {
    const double t = l["t"];
    if (t < picked) continue;
    if (l["kind"] == "monster" && l.value("die", 0) == 1102 && diedAt < 0) diedAt = t;
    if (l["kind"] == "monster" && l.value("create", 0) == 1102) ++creates;
    if (l["kind"] == "gallery" && l["event"] == "respawn" && respawnAt < 0) respawnAt = t;
    if (l["kind"] != "event") continue;
    if (l["name"] == "MONSTER_DIE") dieEvents.push_back(l["arg"]);
    if (l["name"] == "COMBO_ADD" && diedAt < 0) ++combosBeforeDeath;
    if (l["name"] == "STAR_NUMBER_UPDATE" && diedAt >= 0) ++starsAfterDeath;
  }
  ASSERT_GE(diedAt, 0) << "the guard falls";
  EXPECT_EQ(dieEvents.front(), 1102);
  EXPECT_GE(combosBeforeDeath, 3) << "a strike on the guard's body each";
  EXPECT_GE(starsAfterDeath, 1) << "the guard's fragments reach the role";
  EXPECT_NEAR(respawnAt - diedAt, 2.5, 2 * kFrame) << "set out again after the pause, its fling over";
  EXPECT_EQ(creates, 2);
}

// The charger left alone with the role inside its ReadyDistance: it readies, dashes and rests at
// the row's times. The role steps aside as the dash starts, so the blade never ends the cycle.
TEST(MonsterGalleryScenarioTest, TheChargerRunsItsCycleAtTheRowsTimes) {
  const json p = SkillParams(1403);
  const double follow = p["FollowTime"], ready = p["ReadyTime"], attack = p["AttackTime"], end = p["AttackEndTime"];
  sw::test::TempFolder dir("monster1403");
  double picked = 0;
  std::string script = Picks(-1, 0.3, &picked);
  const double dash = picked + follow + ready;
  script += Hold("D", dash - 0.13, dash + attack + 0.1);
  GalleryRun run = RunGallery(dir, dash + attack + end + 0.5, script);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(PickedFamilies(run).back(), 1403);

  std::vector<std::string> states;
  std::vector<double> times;
  for (const json& l : run.lines) {
    if (l["kind"] == "monster" && l.value("family", 0) == 1403) {
      states.push_back(l["state"]);
      times.push_back(l["t"]);
    }
  }
  ASSERT_EQ(states, (std::vector<std::string>{"Idle", "AttackReady", "Attack", "AttackEnd", "Idle"}));
  // Each state lasts its row time, give or take the frame that notices it is over.
  EXPECT_NEAR(times[0], picked, kFrame / 2) << "Idle from the pick";
  const double lasts[] = {follow, ready, attack, end};
  for (size_t i = 1; i < states.size(); ++i) {
    EXPECT_NEAR(times[i] - times[i - 1], lasts[i - 1], 2 * kFrame) << states[i - 1] << " to " << states[i];
  }
}

// The turret's bubble comes for the role; the role steps up into it and its blade bats it home,
// where it costs the turret one life, and no new bubble follows.
TEST(MonsterGalleryScenarioTest, ABubbleBattedHomeCostsTheTurretOneLifeAndSilencesIt) {
  sw::test::TempFolder dir("monster1402");
  double picked = 0;
  std::string script = Picks(-2, 0.3, &picked);
  script += Hold("W", picked + 3.45, picked + 3.75);
  GalleryRun run = RunGallery(dir, picked + 10, script);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(PickedFamilies(run).back(), 1402);

  std::vector<std::string> bubble;
  double homeAt = -1;
  std::vector<int> lives;
  double lifeAt = -1;
  for (const json& l : run.lines) {
    if (l["t"].get<double>() < picked) continue;
    if (l["kind"] == "monster" && l.value("family", 0) == 1402 && l.contains("bubble")) {
      bubble.push_back(l["bubble"]);
      if (l["bubble"] == "None" && homeAt < 0) homeAt = l["t"];
    }
    if (l["kind"] == "gallery" && l["event"] == "life" && l["id"] == 1402) {
      lives.push_back(l["life"]);
      lifeAt = l["t"];
    }
  }
  EXPECT_EQ(bubble, (std::vector<std::string>{"FollowRole", "Back", "None"})) << "one bubble, batted home, then silence";
  ASSERT_EQ(lives, std::vector<int>{3}) << "the turret's life of 4 drops by 1";
  EXPECT_DOUBLE_EQ(lifeAt, homeAt) << "as the bubble gets home";
}

// The chaser walks to the role, and the role walks on into it: the touch sends it backing off,
// and the back-off fades out.
TEST(MonsterGalleryScenarioTest, AChaserWalkedIntoBacksOffAndStops) {
  const json p = SkillParams(1204);
  sw::test::TempFolder dir("monster1204");
  double picked = 0;
  std::string script = Picks(-7, 0.3, &picked) + Hold("W", picked + 0.4, picked + 1.0);
  GalleryRun run = RunGallery(dir, picked + 4, script);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(PickedFamilies(run).back(), 1204);

  std::vector<std::string> backOff;
  std::vector<double> times;
  for (const json& l : run.lines) {
    if (l["kind"] == "monster" && l.contains("backOff")) {
      backOff.push_back(l["backOff"]);
      times.push_back(l["t"]);
    }
  }
  ASSERT_GE(backOff.size(), 2u);
  EXPECT_EQ(backOff[0], "start");
  EXPECT_EQ(backOff[1], "end");
  EXPECT_LT(times[0], picked + 2) << "the walk brings the two together";
  // The back velocity loses BackSpeedAcc a second until it is all but gone.
  const double fade = p["BackSpeed"].get<double>() / p["BackSpeedAcc"].get<double>();
  EXPECT_GE(times[1] - times[0], fade - 2 * kFrame);
  EXPECT_LE(times[1] - times[0], 3 * fade);
}

}  // namespace
