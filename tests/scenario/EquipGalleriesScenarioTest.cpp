// The equipment and bullet galleries through the command line: pieces step by keys, a piece
// whose template is not made yet is named and stepped over, and every bullet kind has its turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Key(double t, const char* phase, const char* name) {
  return json{{"t", t}, {"key", phase}, {"name", name}}.dump() + "\n";
}

bool Made(const std::string& prefab) { return fs::exists(fs::path(SPINWARD_RESOURCES_DIR) / (prefab + ".json")); }

std::vector<json> Play(const sw::test::TempFolder& dir, const std::string& args, const std::string& script) {
  return sw::test::RunGameOk(dir, "--seed 3 " + args, script);
}

void ExpectNoWarnings(const std::vector<json>& lines) {
  for (const json& l : lines) {
    if (l["kind"] != "log") continue;
    EXPECT_NE(l["level"], "warning") << l.dump();
    EXPECT_NE(l["level"], "error") << l.dump();
  }
}

TEST(EquipGalleriesScenarioTest, KeysStepThroughTheListOnePieceAtATimeAndAMissingPieceIsSteppedOver) {
  sw::test::TempFolder dir("equip-gallery");
  // The sword first (it bats the turret's shots back once its wait is over), then the brick, then
  // the star burst; Right at 6 s, Left at 12 s.
  const std::string script = Key(6, "down", "Right") + Key(6.1, "up", "Right") + Key(12, "down", "Left") + Key(12.1, "up", "Left");
  const std::vector<json> lines = Play(dir, "--start-scene GalleryEquip --equip 8,21,19 --seconds 15", script);
  ExpectNoWarnings(lines);

  std::vector<std::string> steps;
  bool swordBatted = false;
  double swordOffAt = -1;
  for (const json& l : lines) {
    if (l["kind"] == "gallery") {
      steps.push_back(l["event"].get<std::string>() + " " + std::to_string(l["equip"].get<int>()));
      if (swordOffAt < 0 && l["equip"] != 8) swordOffAt = l["t"];
    }
    if (l["kind"] == "equip" && l["id"] == 8 && l["act"] == "bat") {
      swordBatted = true;
      EXPECT_EQ(l["bullet"], 1001);
      EXPECT_LT(l["t"].get<double>(), swordOffAt < 0 ? 1e9 : swordOffAt) << "only while the sword is on";
      EXPECT_GE(l["t"].get<double>(), 3) << "its first bat waits for its Time";
    }
    if (l["kind"] == "state" && l.contains("equips")) {
      EXPECT_LE(l["equips"].size(), 1u) << "one piece at a time";
      ASSERT_EQ(l["equipState"].size(), l["equips"].size());
    }
  }
  EXPECT_TRUE(swordBatted);
  const bool brick = Made("Prefab/Equip/EquipBrick");
  // Without its template the brick is named and the show steps on in the direction it went.
  const std::vector<std::string> expected =
      brick ? std::vector<std::string>{"equip 8", "equip 21", "equip 8"}
            : std::vector<std::string>{"equip 8", "missing 21", "equip 19", "missing 21", "equip 8"};
  EXPECT_EQ(steps, expected);
}

TEST(EquipGalleriesScenarioTest, EveryBulletKindHasItsTurnFromItsLauncherAndFlies) {
  sw::test::TempFolder dir("bullet-gallery");
  const std::vector<json> lines = Play(dir, "--start-scene GalleryBullets --seconds 75", "");
  ExpectNoWarnings(lines);

  std::vector<int> turns, flown;
  std::vector<std::string> launchers;
  for (const json& l : lines) {
    if (l["kind"] != "gallery") continue;
    if (l["event"] == "bullet") {
      turns.push_back(l["id"]);
      launchers.push_back(l["launcher"]);
    }
    if (l["event"] == "flown") flown.push_back(l["id"]);
  }
  ASSERT_GE(turns.size(), 16u);
  std::vector<int> made;
  for (size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(turns[i], 1001 + static_cast<int>(i)) << "in id order";
    const bool present = Made("Prefab/Bullet/Bullet" + std::to_string(turns[i]));
    if (present) made.push_back(turns[i]);
    // The monsters' kinds come from their monsters, the pieces' from their pieces once landed.
    const bool boss = Made("Prefab/Monster/Monster5101");
    const char* launcher = !present                          ? "missing"
                           : turns[i] <= 1003                 ? "monster"
                           : turns[i] == 1005 && boss         ? "monster"
                           : turns[i] <= 1005                 ? "plain"
                                                              : "equip";
    EXPECT_EQ(launchers[i], launcher) << turns[i];
  }
  // Every kind that exists is seen in flight, once per turn.
  flown.resize(std::min(flown.size(), made.size()));
  EXPECT_EQ(flown, made);
}

// E puts the whole list on at once; C, K and G drive the pieces as combos, kills and cut grass
// would; an arrow goes back to one piece at a time.
TEST(EquipGalleriesScenarioTest, EveryPieceAtOnceAnswersTheDrivingKeysAndAnArrowGoesBackToOne) {
  sw::test::TempFolder dir("equip-gallery-all");
  std::string script = Key(0.5, "down", "E") + Key(0.55, "up", "E");
  double t = 0.6;
  for (const char* key : {"C", "C", "C", "C", "C", "C", "C", "C", "C", "C", "K", "G", "G", "G", "G", "G"}) {
    script += Key(t, "down", key) + Key(t + 0.02, "up", key);
    t += 0.05;
  }
  script += Key(4, "down", "Right") + Key(4.05, "up", "Right");
  const std::vector<json> lines = Play(dir, "--start-scene GalleryEquip --equip 12,13,14 --seconds 5.5", script);
  ExpectNoWarnings(lines);

  std::vector<std::string> shows, acts;
  std::vector<size_t> worn;  // pieces on the role, line by line of state
  for (const json& l : lines) {
    if (l["kind"] == "gallery") shows.push_back(l["event"].get<std::string>() + " " + l.value("equips", l.value("equip", json())).dump());
    if (l["kind"] == "equip" && l["act"] != "ready" && l["t"].get<double>() < 4)
      acts.push_back(std::to_string(l["id"].get<int>()) + " " + l["act"].get<std::string>());
    if (l["kind"] == "state" && l.contains("equips") && (worn.empty() || worn.back() != l["equips"].size()))
      worn.push_back(l["equips"].size());
  }
  EXPECT_EQ(shows, (std::vector<std::string>{"equip 12", "equip all [12,13,14]", "equip 12"}));
  // The worm wakes on the tenth combo, the hat on the kill, the bull charges on the fifth cut.
  for (const char* act : {"12 start", "13 start", "14 start"})
    EXPECT_NE(std::find(acts.begin(), acts.end(), act), acts.end()) << act;
  EXPECT_EQ(worn, (std::vector<size_t>{3, 1}));  // state lines come each second, the first after E
}

}  // namespace
