// The pets gallery, shot by the game: both pets are catching up with the role as it walks up,
// XiaoPi at a fragment the F key scattered, and XiaoHua beside its find from the M key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/GoldenImage.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(PetGalleryTest, GalleryPetsMatchesItsReference) {
  sw::test::TempFolder work("golden");
  const fs::path script = work.Write("input.jsonl",
                                     "{\"t\": 1.0, \"key\": \"down\", \"name\": \"F\"}\n"
                                     "{\"t\": 1.05, \"key\": \"up\", \"name\": \"F\"}\n"
                                     "{\"t\": 1.2, \"key\": \"down\", \"name\": \"M\"}\n"
                                     "{\"t\": 1.25, \"key\": \"up\", \"name\": \"M\"}\n"
                                     "{\"t\": 1.5, \"key\": \"down\", \"name\": \"W\"}\n"
                                     "{\"t\": 2.0, \"key\": \"up\", \"name\": \"W\"}\n");
  const fs::path shot = work / "GalleryPets.png";
  const std::string command = std::string("\"") + SPINWARD_EXE +
                              "\" --headless --seed 1 --seconds 2.25 --start-scene GalleryPets --data-dir \"" +
                              (work / "data").string() + "\" --script \"" + script.string() + "\" --screenshot \"" +
                              shot.string() + "\" --screenshot-at 2.2 2>\"" + (work / "log.txt").string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ASSERT_TRUE(fs::exists(shot)) << command;
  EXPECT_TRUE(sw::test::MatchesGolden(shot, "GalleryPets"));
}

}  // namespace
