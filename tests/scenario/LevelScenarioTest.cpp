// Levels seen from outside: --start-level boots straight into a battle, and the trace's "level"
// lines tell what each wave placed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class LevelScenarioTest : public ::testing::Test {
 protected:
  // The trace of a headless run with `extra` on a fresh data folder, no input.
  std::vector<json> Run(const std::string& extra, double seconds) {
    return sw::test::RunGameOk(folder_, "--seconds " + std::to_string(seconds) + " " + extra);
  }
  static std::vector<json> Of(const std::vector<json>& lines, const std::string& kind, const std::string& event = "") {
    std::vector<json> out;
    for (const json& l : lines) {
      if (l["kind"] == kind && (event.empty() || l.value("event", "") == event)) out.push_back(l);
    }
    return out;
  }
  static std::map<int, int> Count(const json& wave, const std::string& kind) {
    std::map<int, int> out;
    for (const json& p : wave["placed"]) {
      if (p["kind"] == kind) ++out[p["id"].get<int>()];
    }
    return out;
  }

  sw::test::TempFolder folder_{"levels"};
  const fs::path& dir_ = folder_.Path();
};

TEST_F(LevelScenarioTest, StartingAtTheDesertPlaysItsNodeMapAndMusicWithOne1203AWaveAtMost) {
  const auto lines = Run("--start-level 3 --seed 2", 36);
  const auto start = Of(lines, "level", "start");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0]["levelNumber"], 3);
  EXPECT_EQ(start[0]["node"], "Prefab/Level/LevelDesert");
  EXPECT_EQ(start[0]["map"], "Prefab/Map/MapDesert");
  const auto music = Of(lines, "music");
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.back()["clip"], "BGM_MAP2");

  // The desert's shooters may bring the idle role down before the last wave: then the run
  // fails with the waves placed so far.
  const auto waves = Of(lines, "level", "wave");
  const auto fail = Of(lines, "level", "fail");
  ASSERT_GE(waves.size(), 2u);
  if (fail.empty()) {
    ASSERT_EQ(waves.size(), start[0]["waves"].get<size_t>());
  } else {
    EXPECT_EQ(fail[0]["wavesDone"], waves.size());
  }
  for (size_t k = 0; k < waves.size(); ++k) {
    EXPECT_EQ(waves[k]["index"], k);
    EXPECT_DOUBLE_EQ(waves[k]["line"].get<double>(), 10.0 + 10.0 * static_cast<double>(k));
    EXPECT_GT(waves[k]["top"].get<double>(), waves[k]["line"].get<double>());
    EXPECT_LE(Count(waves[k], "monster")[1203], 1) << "wave " << k;
    EXPECT_LE(Count(waves[k], "monster")[1204], 2) << "wave " << k;
    EXPECT_FALSE(Count(waves[k], "monster").empty()) << "wave " << k;
  }
  // The state line follows the controller.
  const auto states = Of(lines, "state");
  ASSERT_FALSE(states.empty());
  const json& level = states.back()["progress"];
  EXPECT_EQ(level["level"], 3);
  EXPECT_EQ(level["wavesDone"], waves.size());
  EXPECT_EQ(level["waves"], start[0]["waves"]);
  if (fail.empty()) {
    EXPECT_EQ(level["phase"], "box");
  }
}

TEST_F(LevelScenarioTest, TheAbyssLeavesItsOddWavesToPropsAndPickups) {
  const auto lines = Run("--start-level 7 --seed 2", 50);
  const auto waves = Of(lines, "level", "wave");
  // The charger and the turret hurt: on this seed the unsteered role lasts four waves at least.
  ASSERT_GE(waves.size(), 4u);
  for (size_t k = 0; k < waves.size(); ++k) {
    EXPECT_EQ(Count(waves[k], "monster").empty(), k % 2 == 1) << "wave " << k;
    EXPECT_EQ(Count(waves[k], "stone").size(), 1u) << "wave " << k;
  }
}

// Each turret of the abyss is pinned to the frame: 2.5 below its top edge or 4 above its bottom.
TEST_F(LevelScenarioTest, TheAbyssTurretsRideTheFramesEdges) {
  const auto lines = Run("--start-level 7 --seed 5", 12);
  std::vector<json> pins;
  for (const json& l : Of(lines, "monster")) {
    if (l.value("family", 0) == 1402 && l.contains("pin")) pins.push_back(l);
  }
  int turrets = 0;
  for (const json& l : Of(lines, "monster")) turrets += l.value("create", 0) == 1402;
  ASSERT_GE(turrets, 1);
  EXPECT_EQ(pins.size(), static_cast<size_t>(turrets)) << "every turret is pinned";
  for (const json& p : pins) {
    const double y = p["y"].get<double>();
    if (p["pin"] == "top") {
      EXPECT_NEAR(y, p["top"].get<double>() - 2.5, 1e-3);
    } else {
      EXPECT_EQ(p["pin"], "bottom");
      EXPECT_NEAR(y, p["bottom"].get<double>() + 4, 1e-3);
    }
  }
}

// With no input the role rides the climb: past the box and the last monsters onto the final line.
TEST_F(LevelScenarioTest, AGardenLevelRunsToItsFinalLineAndBackToTheHub) {
  const auto lines = Run("--start-level 1 --seed 3", 66);
  const auto box = Of(lines, "level", "box");
  const auto final = Of(lines, "level", "final");
  const auto pass = Of(lines, "level", "pass");
  ASSERT_EQ(box.size(), 1u);
  ASSERT_EQ(final.size(), 1u);
  ASSERT_EQ(pass.size(), 1u);
  EXPECT_DOUBLE_EQ(box[0]["y"].get<double>(), 43.0) << "three waves";
  EXPECT_GE(final[0]["y"].get<double>(), 48.0);
  EXPECT_LT(box[0]["frame"].get<int>(), final[0]["frame"].get<int>());
  EXPECT_EQ(pass[0]["levelNumber"], 1);
  EXPECT_TRUE(Of(lines, "level", "fail").empty());
}

// The boot goes straight on to the battle through the transition, the levels before counted as
// won: the unlock that asks for two completed levels comes with level 3, not with level 2.
TEST_F(LevelScenarioTest, StartingAtALevelCountsTheLevelsBeforeItAsCompleted) {
  for (int level : {2, 3}) {
    SCOPED_TRACE(testing::Message() << "--start-level " << level);
    fs::remove_all(dir_ / "data");
    const auto lines = Run("--start-level " + std::to_string(level), 4);
    bool switched = false;
    for (const json& l : Of(lines, "scene")) {
      if (l.value("stage", "") == "switch") switched = l["from"] == "Boot" && l["to"] == "BattleScene";
    }
    EXPECT_TRUE(switched);
    bool unlocked = false;
    // A newly finished unlock announces itself in the top banner.
    for (const json& l : Of(lines, "event")) unlocked = unlocked || l["name"] == "TOPTEXT_SHOW_2";
    EXPECT_EQ(unlocked, level == 3);
    const auto start = Of(lines, "level", "start");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0]["levelNumber"], level);
  }
}

}  // namespace
