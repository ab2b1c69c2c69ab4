// The role and weapon carousels as a player sees them, shot by the game through its command line:
// a locked role with its padlock and hint, and a weapon just chosen with its in-use badge.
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
  const char* args;
  double at;  // engine seconds
  const char* script;
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name << " at " << shot.at << " s"; }

class CarouselGoldenTest : public ::testing::TestWithParam<Shot> {};

TEST_P(CarouselGoldenTest, ScreenMatchesItsReference) {
  const Shot& s = GetParam();
  sw::test::TempFolder work("carousel-shots");
  fs::path shot = work / (std::string(s.name) + ".png");
  const std::string input = " --script \"" + work.Write("input.jsonl", s.script).string() + "\"";
  const std::string command = std::string("\"") + SPINWARD_EXE + "\" --headless --seed 1 " + s.args + input +
                              " --seconds " + std::to_string(s.at + 0.05) + " --data-dir \"" +
                              (work / "data").string() + "\" --screenshot \"" + shot.string() +
                              "\" --screenshot-at " + std::to_string(s.at) + " 2>\"" + (work / "log.txt").string() +
                              "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ASSERT_TRUE(fs::exists(shot)) << "no screenshot written by: " << command;
  EXPECT_TRUE(sw::test::MatchesGolden(shot, s.name));
}

// Up from the start and left into the role hall, then the right arrow: the second role, still
// locked at level 1.
constexpr const char* kRoleLocked =
    "{\"t\": 4.0, \"key\": \"down\", \"name\": \"W\"}\n"
    "{\"t\": 4.95, \"key\": \"down\", \"name\": \"A\"}\n"
    "{\"t\": 5.83, \"key\": \"up\", \"name\": \"W\"}\n"
    "{\"t\": 5.83, \"key\": \"up\", \"name\": \"A\"}\n"
    "{\"t\": 6.6, \"pointer\": \"down\", \"x\": 556, \"y\": 705}\n"
    "{\"t\": 6.65, \"pointer\": \"up\", \"x\": 556, \"y\": 705}\n";
// Up and right into the smithy at level 9, where the fifth weapon is open: left twice to it, then
// equip; the role's blade changes with it.
constexpr const char* kWeaponChosen =
    "{\"t\": 4.0, \"key\": \"down\", \"name\": \"W\"}\n"
    "{\"t\": 4.95, \"key\": \"down\", \"name\": \"D\"}\n"
    "{\"t\": 5.83, \"key\": \"up\", \"name\": \"W\"}\n"
    "{\"t\": 5.83, \"key\": \"up\", \"name\": \"D\"}\n"
    "{\"t\": 6.4, \"pointer\": \"down\", \"x\": 524, \"y\": 705}\n"
    "{\"t\": 6.45, \"pointer\": \"up\", \"x\": 524, \"y\": 705}\n"
    "{\"t\": 6.8, \"pointer\": \"down\", \"x\": 524, \"y\": 705}\n"
    "{\"t\": 6.85, \"pointer\": \"up\", \"x\": 524, \"y\": 705}\n"
    "{\"t\": 7.2, \"pointer\": \"down\", \"x\": 730, \"y\": 845}\n"
    "{\"t\": 7.25, \"pointer\": \"up\", \"x\": 730, \"y\": 845}\n";

INSTANTIATE_TEST_SUITE_P(Carousels, CarouselGoldenTest,
                         ::testing::Values(Shot{"CarouselRoleLocked", "", 7.3, kRoleLocked},
                                           Shot{"CarouselWeaponChosen", "--start-level 9 --start-scene MainScene",
                                                7.8, kWeaponChosen}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
