// The game's screens as a player first sees them, shot by the game through its command line and
// compared with their reference images, in English and in two languages of other scripts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/GoldenImage.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
  const char* name;
  const char* args;  // what the run starts on
  double at;         // engine seconds
  const char* script = nullptr;  // timed input, as the script file's lines
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name << " at " << shot.at << " s"; }

class ScreensGoldenTest : public ::testing::TestWithParam<Shot> {};

TEST_P(ScreensGoldenTest, ScreenMatchesItsReference) {
  const Shot& s = GetParam();
  sw::test::TempFolder work("screens");
  fs::path shot = work / (std::string(s.name) + ".png");
  std::string input;
  if (s.script) input = " --script \"" + work.Write("input.jsonl", s.script).string() + "\"";
  std::string command = std::string("\"") + SPINWARD_EXE + "\" --headless --seed 1 " + s.args + input + " --seconds " +
                        std::to_string(s.at + 0.05) + " --data-dir \"" + (work / "data").string() +
                        "\" --screenshot \"" + shot.string() + "\" --screenshot-at " + std::to_string(s.at) +
                        " 2>\"" + (work / "log.txt").string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ASSERT_TRUE(fs::exists(shot)) << "no screenshot written by: " << command;
  EXPECT_TRUE(sw::test::MatchesGolden(shot, s.name));
}

// The boot switches 2 s after its music; the cover takes about 0.7 s to assemble; the game-over
// screen of the screens gallery shows from 1.6 s, its quit question over the sample from about 4.7 s.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreensGoldenTest,
    ::testing::Values(Shot{"Splash", "", 1.35}, Shot{"TransitionCoverHalf", "", 2.45},
                      Shot{"LevelTip", "--start-scene BattleScene", 3.0},
                      Shot{"GameOver", "--start-scene GalleryScreens", 2.0},
                      Shot{"GameOverJa", "--start-scene GalleryScreens --lang ja", 2.0},
                      Shot{"QuitConfirmRu", "--start-scene GalleryScreens --lang ru", 5.3},
                      Shot{"LevelTipJa", "--start-scene BattleScene --lang ja", 3.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first playable scenes: the hub with the role at its start, and each region's battle with the
// role pushed into the left wall, its blade mid-fling off it (the wave of the strike still showing).
constexpr const char* kPushLeft =
    "{\"t\": 5.0, \"key\": \"down\", \"name\": \"A\"}\n"
    "{\"t\": 6.5, \"key\": \"up\", \"name\": \"A\"}\n";
INSTANTIATE_TEST_SUITE_P(
    Play, ScreensGoldenTest,
    ::testing::Values(Shot{"HubStart", "", 5.0}, Shot{"BattleGarden", "--start-scene BattleScene --level 1", 6.2, kPushLeft},
                      Shot{"BattleDesert", "--start-scene BattleScene --level 3", 6.2, kPushLeft},
                      Shot{"BattleOcean", "--start-scene BattleScene --level 5", 6.2, kPushLeft},
                      Shot{"BattleAbyss", "--start-scene BattleScene --level 7", 6.2, kPushLeft}),
    [](const auto& info) { return std::string(info.param.name); });

// The battle HUD by the keys of its gallery: 5 of 7 hearts, 3 fragments toward the first star, a
// 2 combo draining, the style-1 banner, a bead counting down.
constexpr const char* kHudKeys =
    "{\"t\": 0.5, \"key\": \"down\", \"name\": \"7\"}\n"
    "{\"t\": 0.55, \"key\": \"up\", \"name\": \"7\"}\n"
    "{\"t\": 0.6, \"key\": \"down\", \"name\": \"1\"}\n"
    "{\"t\": 0.65, \"key\": \"up\", \"name\": \"1\"}\n"
    "{\"t\": 0.7, \"key\": \"down\", \"name\": \"1\"}\n"
    "{\"t\": 0.75, \"key\": \"up\", \"name\": \"1\"}\n"
    "{\"t\": 0.8, \"key\": \"down\", \"name\": \"F\"}\n"
    "{\"t\": 0.85, \"key\": \"up\", \"name\": \"F\"}\n"
    "{\"t\": 0.9, \"key\": \"down\", \"name\": \"F\"}\n"
    "{\"t\": 0.95, \"key\": \"up\", \"name\": \"F\"}\n"
    "{\"t\": 1.0, \"key\": \"down\", \"name\": \"F\"}\n"
    "{\"t\": 1.05, \"key\": \"up\", \"name\": \"F\"}\n"
    "{\"t\": 1.1, \"key\": \"down\", \"name\": \"C\"}\n"
    "{\"t\": 1.15, \"key\": \"up\", \"name\": \"C\"}\n"
    "{\"t\": 1.2, \"key\": \"down\", \"name\": \"C\"}\n"
    "{\"t\": 1.25, \"key\": \"up\", \"name\": \"C\"}\n"
    "{\"t\": 1.3, \"key\": \"down\", \"name\": \"N\"}\n"
    "{\"t\": 1.35, \"key\": \"up\", \"name\": \"N\"}\n"
    "{\"t\": 1.4, \"key\": \"down\", \"name\": \"B\"}\n"
    "{\"t\": 1.45, \"key\": \"up\", \"name\": \"B\"}\n";
INSTANTIATE_TEST_SUITE_P(Hud, ScreensGoldenTest, ::testing::Values(Shot{"GalleryHud", "--start-scene GalleryHud", 2.0, kHudKeys}),
                         [](const auto& info) { return std::string(info.param.name); });

// A desert level started from the command line: the role pushed up into its first wave.
constexpr const char* kPushUp =
    "{\"t\": 3.5, \"key\": \"down\", \"name\": \"W\"}\n"
    "{\"t\": 5.5, \"key\": \"up\", \"name\": \"W\"}\n";
INSTANTIATE_TEST_SUITE_P(Levels, ScreensGoldenTest,
                         ::testing::Values(Shot{"LevelDesertMidWave", "--start-level 3", 6.5, kPushUp}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last boss level left alone: the shielded boss's first summon, its minions below it and
// its two clouds about to burst.
INSTANTIATE_TEST_SUITE_P(FinalBoss, ScreensGoldenTest,
                         ::testing::Values(Shot{"FinalBossShielded", "--start-level 10", 8.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The monsters gallery's reward box, landed since about 1.35 s and opened by the gallery's key at
// 2 s: the lid flying off, the run's best combo over it, fragments on their way to the role.
constexpr const char* kOpenBox =
    "{\"t\": 2.0, \"key\": \"down\", \"name\": \"B\"}\n"
    "{\"t\": 2.1, \"key\": \"up\", \"name\": \"B\"}\n";
INSTANTIATE_TEST_SUITE_P(Props, ScreensGoldenTest,
                         ::testing::Values(Shot{"BoxOpening", "--start-scene GalleryMonsters", 2.35, kOpenBox}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The pickups gallery: fountains mid-spill with the turret's first fan in flight, and the role
// grown by its first bead and holding the bead blade of the second.
INSTANTIATE_TEST_SUITE_P(
    Pickups, ScreensGoldenTest,
    ::testing::Values(Shot{"PickupsSpill", "--start-scene GalleryPickups", 1.6},
                      Shot{"PickupsBeadBlade", "--start-scene GalleryPickups", 4.3}),
    [](const auto& info) { return std::string(info.param.name); });

// The monsters gallery's families, each 1.5 s after it was picked (the shortest way round the
// picker from the first, three frames a press), and two deaths in motion: a mortar mid-fling,
// its dead body in the air, and the turret's bubble on its way to the role.
constexpr int kFamilies[] = {101, 102, 103, 201, 1101, 1102, 1103, 1201, 1202,
                             1203, 1204, 1301, 1302, 1303, 1401, 1402, 1403};
constexpr int kFamilyCount = static_cast<int>(sizeof kFamilies / sizeof kFamilies[0]);

// Presses from 0.3 s on that pick family `index`; `picked` is when the last one lands.
std::string PickFamily(int index, double* picked) {
  const bool back = index > kFamilyCount / 2;
  const int presses = back ? kFamilyCount - index : index;
  const char* key = back ? "Left" : "Right";
  std::string out;
  double t = 0.3;
  for (int i = 0; i < presses; ++i, t += 0.05) {
    out += "{\"t\": " + std::to_string(t) + ", \"key\": \"down\", \"name\": \"" + key + "\"}\n";
    out += "{\"t\": " + std::to_string(t + 1.0 / 60) + ", \"key\": \"up\", \"name\": \"" + key + "\"}\n";
  }
  *picked = presses ? t - 0.05 : 0.05;
  return out;
}

std::vector<Shot> MonsterShots() {
  static std::deque<std::string> texts;  // the shots point into these
  std::vector<Shot> shots;
  auto add = [&](std::string name, double at, std::string script) {
    texts.push_back(std::move(name));
    const char* n = texts.back().c_str();
    texts.push_back(std::move(script));
    shots.push_back(Shot{n, "--start-scene GalleryMonsters", at, texts.back().c_str()});
  };
  for (int i = 0; i < kFamilyCount; ++i) {
    double picked = 0;
    std::string script = PickFamily(i, &picked);
    add("Monster" + std::to_string(kFamilies[i]), picked + 1.5, script);
  }
  double picked = 0;
  // The blade wears the mortar down; it falls at about 2.5 s, its body flung up over the blade.
  add("Monster1101Fling", 2.9,
      PickFamily(4, &picked) + "{\"t\": 0.6, \"key\": \"down\", \"name\": \"W\"}\n{\"t\": 1.5, \"key\": \"up\", \"name\": \"W\"}\n"
                               "{\"t\": 2.5, \"key\": \"down\", \"name\": \"W\"}\n{\"t\": 2.6, \"key\": \"up\", \"name\": \"W\"}\n");
  // The bubble leaves the turret about 3.25 s after the pick.
  std::string bubble = PickFamily(15, &picked);
  add("Monster1402Bubble", picked + 3.8, bubble);
  return shots;
}

INSTANTIATE_TEST_SUITE_P(Monsters, ScreensGoldenTest, ::testing::ValuesIn(MonsterShots()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The equipment gallery just after the sword batted the turret's first shot back, and the bullet
// gallery with the mortar's shot on its way to the role.
INSTANTIATE_TEST_SUITE_P(
    EquipGalleries, ScreensGoldenTest,
    ::testing::Values(Shot{"GalleryEquipSwordBat", "--start-scene GalleryEquip --equip 8", 3.3},
                      Shot{"GalleryBulletsInFlight", "--start-scene GalleryBullets", 4.5}),
    [](const auto& info) { return std::string(info.param.name); });

// The hub with its buildings in German, the role walked up to the plaza so the door shows with
// its label's level name: at level 1 with the guide arrows and the welcome flag, at level 9 with the
// campfire and the trophy unveiled.
constexpr const char* kWalkToPlaza =
    "{\"t\": 4.0, \"key\": \"down\", \"name\": \"W\"}\n"
    "{\"t\": 5.5, \"key\": \"up\", \"name\": \"W\"}\n";
// Or right from the start into the notice board, whose notice pops up above it.
constexpr const char* kWalkToNotice =
    "{\"t\": 4.0, \"key\": \"down\", \"name\": \"D\"}\n"
    "{\"t\": 4.62, \"key\": \"up\", \"name\": \"D\"}\n";
INSTANTIATE_TEST_SUITE_P(Hub, ScreensGoldenTest,
                         ::testing::Values(Shot{"HubLevel1De", "--lang de", 6.5, kWalkToPlaza},
                                           Shot{"HubLevel9De", "--start-level 9 --start-scene MainScene --lang de", 6.5,
                                                kWalkToPlaza},
                                           Shot{"HubNoticeFr", "--lang fr", 5.5, kWalkToNotice}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shop's middle slot with its panel open (price and Buy) and the piece's banner, at level 3
// with stars enough.
constexpr const char* kWalkOntoShopSlot =
    "{\"t\": 4.0, \"key\": \"down\", \"name\": \"W\"}\n"
    "{\"t\": 6.15, \"key\": \"up\", \"name\": \"W\"}\n"
    "{\"t\": 6.2, \"key\": \"down\", \"name\": \"A\"}\n"
    "{\"t\": 6.78, \"key\": \"up\", \"name\": \"A\"}\n";
INSTANTIATE_TEST_SUITE_P(HubShop, ScreensGoldenTest,
                         ::testing::Values(Shot{"HubEquipShopPanel", "--start-level 3 --start-scene MainScene --stars 12", 7.8,
                                                kWalkOntoShopSlot}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The equipment gallery with every piece that has a look worn at once (E), each shown: the kill
// (K) puts the hat on, three combos (C) and a fourth at 0.75 s bring the pistol out until it fires
// at 1.05 s, the tenth wakes the worm at 0.98 s, and five cut grasses (G) send the bull out at 0.8 s.
constexpr const char* kEveryLook =
    "{\"t\": 0.3, \"key\": \"down\", \"name\": \"E\"}\n{\"t\": 0.32, \"key\": \"up\", \"name\": \"E\"}\n"
    "{\"t\": 0.4, \"key\": \"down\", \"name\": \"K\"}\n{\"t\": 0.42, \"key\": \"up\", \"name\": \"K\"}\n"
    "{\"t\": 0.45, \"key\": \"down\", \"name\": \"C\"}\n{\"t\": 0.47, \"key\": \"up\", \"name\": \"C\"}\n"
    "{\"t\": 0.5, \"key\": \"down\", \"name\": \"C\"}\n{\"t\": 0.52, \"key\": \"up\", \"name\": \"C\"}\n"
    "{\"t\": 0.55, \"key\": \"down\", \"name\": \"C\"}\n{\"t\": 0.57, \"key\": \"up\", \"name\": \"C\"}\n"
    "{\"t\": 0.6, \"key\": \"down\", \"name\": \"G\"}\n{\"t\": 0.62, \"key\": \"up\", \"name\": \"G\"}\n"
    "{\"t\": 0.65, \"key\": \"down\", \"name\": \"G\"}\n{\"t\": 0.67, \"key\": \"up\", \"name\": \"G\"}\n"
    "{\"t\": 0.7, \"key\": \"down\", \"name\": \"G\"}\n{\"t\": 0.72, \"key\": \"up\", \"name\": \"G\"}\n"
    "{\"t\": 0.75, \"key\": \"down\", \"name\": \"C\"}\n{\"t\": 0.77, \"key\": \"up\", \"name\": \"C\"}\n"
    "{\"t\": 0.75, \"key\": \"down\", \"name\": \"G\"}\n{\"t\": 0.77, \"key\": \"up\", \"name\": \"G\"}\n"
    "{\"t\": 0.8, \"key\": \"down\", \"name\": \"C\"}\n{\"t\": 0.82, \"key\": \"up\", \"name\": \"C\"}\n"
    "{\"t\": 0.8, \"key\": \"down\", \"name\": \"G\"}\n{\"t\": 0.82, \"key\": \"up\", \"name\": \"G\"}\n"
    "{\"t\": 0.85, \"key\": \"down\", \"name\": \"C\"}\n{\"t\": 0.87, \"key\": \"up\", \"name\": \"C\"}\n"
    "{\"t\": 0.88, \"key\": \"down\", \"name\": \"C\"}\n{\"t\": 0.9, \"key\": \"up\", \"name\": \"C\"}\n"
    "{\"t\": 0.91, \"key\": \"down\", \"name\": \"C\"}\n{\"t\": 0.93, \"key\": \"up\", \"name\": \"C\"}\n"
    "{\"t\": 0.94, \"key\": \"down\", \"name\": \"C\"}\n{\"t\": 0.96, \"key\": \"up\", \"name\": \"C\"}\n"
    "{\"t\": 0.97, \"key\": \"down\", \"name\": \"C\"}\n{\"t\": 0.99, \"key\": \"up\", \"name\": \"C\"}\n";
// The bull alone, sent out by five cut grasses at 0.5 s, on its way to a grass.
constexpr const char* kBullOut =
    "{\"t\": 0.3, \"key\": \"down\", \"name\": \"G\"}\n{\"t\": 0.32, \"key\": \"up\", \"name\": \"G\"}\n"
    "{\"t\": 0.35, \"key\": \"down\", \"name\": \"G\"}\n{\"t\": 0.37, \"key\": \"up\", \"name\": \"G\"}\n"
    "{\"t\": 0.4, \"key\": \"down\", \"name\": \"G\"}\n{\"t\": 0.42, \"key\": \"up\", \"name\": \"G\"}\n"
    "{\"t\": 0.45, \"key\": \"down\", \"name\": \"G\"}\n{\"t\": 0.47, \"key\": \"up\", \"name\": \"G\"}\n"
    "{\"t\": 0.5, \"key\": \"down\", \"name\": \"G\"}\n{\"t\": 0.52, \"key\": \"up\", \"name\": \"G\"}\n";
INSTANTIATE_TEST_SUITE_P(
    EquipLooks, ScreensGoldenTest,
    ::testing::Values(Shot{"GalleryEquipEveryLook", "--start-scene GalleryEquip --equip 1,5,8,10,11,12,13,14,16,17,18", 1.0, kEveryLook},
                      Shot{"GalleryEquipBullOut", "--start-scene GalleryEquip --equip 14", 0.65, kBullOut}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The first boss fight left alone: the right stomper mid-hop, the hand sweeping in from the
// left wall and the left stomper's last fan on its way down the corridor.
INSTANTIATE_TEST_SUITE_P(Bosses, ScreensGoldenTest,
                         ::testing::Values(Shot{"Boss1MidHop", "--start-level 9", 10.1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
