#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/GoldenImage.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// GalleryMonsters at 1.2 s as it opens: the picker's arrows and the first family, the yellow
// flower, with the role parked below it among the props on the still map.
TEST(MonsterGoldenTest, GalleryMonstersMatchesItsReference) {
  const std::string scene = "GalleryMonsters";
  sw::test::TempFolder work("golden-monsters");
  fs::path shot = work / (scene + ".png");
  std::string command = std::string("\"") + SPINWARD_EXE + "\" --headless --seed 1 --seconds 1.25 --start-scene " + scene +
                        " --data-dir \"" + (work / "data").string() + "\" --screenshot \"" + shot.string() +
                        "\" --screenshot-at 1.2 2>\"" + (work / (scene + ".log")).string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ASSERT_TRUE(fs::exists(shot)) << "no screenshot written by: " << command;
  EXPECT_TRUE(sw::test::MatchesGolden(shot, scene));
}

}  // namespace
