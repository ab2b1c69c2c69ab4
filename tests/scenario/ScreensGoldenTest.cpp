// The game's screens as a player first sees them, shot by the game through its command line and
// compared with their reference images, in English and in two languages of other scripts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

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

}  // namespace
