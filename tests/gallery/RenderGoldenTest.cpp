#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <filesystem>
#include <string>

#include "support/GoldenImage.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Screenshots of the render galleries, written by the game, against their reference images.
// GalleryEffects at 4.5 s shows its sheet of all thirteen effects at mid-life, over its page of
// sprite and UI visual effects. GalleryRoles at 4.1 s has its second role blinking after a hit and
// its second weapon mid-fling, trail and all.
// GalleryJoystick at 1.5 s has a finger circling on the stick and the skill button past a third of its
// cool-down. GalleryPickups at 3.9 s has ground dots hopping out below the role, fragments flying in from
// afar and lying beside it, a heart on its way, and the role grown by its first bead holding the
// bead blade of the second.
struct Shot {
  const char* scene;
  double at;  // engine seconds
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.scene << " at " << shot.at << " s"; }

class RenderGoldenTest : public ::testing::TestWithParam<Shot> {};

TEST_P(RenderGoldenTest, GalleryMatchesItsReference) {
  const std::string scene = GetParam().scene;
  const double at = GetParam().at;
  sw::test::TempFolder work("golden");
  fs::path shot = work / (scene + ".png");
  std::string command = std::string("\"") + SPINWARD_EXE + "\" --headless --seed 1 --seconds " +
                        std::to_string(at + 0.05) + " --start-scene " + scene + " --data-dir \"" +
                        (work / "data").string() + "\" --screenshot \"" + shot.string() + "\" --screenshot-at " +
                        std::to_string(at) + " 2>\"" + (work / (scene + ".log")).string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ASSERT_TRUE(fs::exists(shot)) << "no screenshot written by: " << command;

  EXPECT_TRUE(sw::test::MatchesGolden(shot, scene));
}

INSTANTIATE_TEST_SUITE_P(Render, RenderGoldenTest,
                         ::testing::Values(Shot{"GallerySprites", 1.0}, Shot{"GalleryParticles", 1.0},
                                           Shot{"GalleryClips", 1.65}, Shot{"GalleryActors", 1.3},
                                           Shot{"GalleryEffects", 4.5}, Shot{"GalleryRoles", 4.1},
                                           Shot{"GalleryJoystick", 1.5}, Shot{"GalleryPickups", 3.9}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
