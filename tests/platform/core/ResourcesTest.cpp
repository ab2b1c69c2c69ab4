/*
 * Writes files into the resource folder and reads them back through the engine's Resources: by
 * path without extension, as parsed JSON, and as a whole folder. A path that is missing or leads
 * outside gives an empty result, while malformed JSON throws.
 */
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace sw::test {
namespace {

class ResourcesTest : public EngineFixture {};

TEST_F(ResourcesTest, LoadsByPathAndFolder) {
  WriteResource("Table/Role.txt", "role");
  WriteResource("Table/Audio.txt", "audio");
  WriteResource("Table/Monster.bytes", "monster");
  WriteResource("Table/readme.md", "not a text resource");
  WriteResource("ConfigAsset/GGameConfig.json", R"({"WallLeft": -5})");
  Resources& r = engine().GetResources();

  EXPECT_EQ(r.LoadText("Table/Role"), "role");
  EXPECT_EQ((*r.LoadJson("ConfigAsset/GGameConfig"))["WallLeft"], -5);
  auto all = r.LoadAllText("Table");
  // Four files lie in Table, but readme.md is left out; the rest come sorted by name, not in the
  // order written.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].name, "Audio");
  EXPECT_EQ(all[1].path, "Table/Monster");
  EXPECT_EQ(all[2].text, "role");
}

TEST_F(ResourcesTest, MissingOrEscapingPathsYieldNoneWithAWarning) {
  WriteResource("Inside.txt", "x");
  Resources& r = engine().GetResources();
  for (const char* path : {"Nothing/Here", "../Inside", "/etc/passwd", ""}) {
    // Clearing on each pass makes the count below cover one path alone.
    log_.Clear();
    EXPECT_FALSE(r.LoadText(path).has_value()) << path;
    EXPECT_EQ(log_.Warnings().size(), 1u) << path;
  }
  EXPECT_TRUE(r.LoadAllText("../").empty());
  WriteResource("Broken.json", "{");
  EXPECT_THROW(r.LoadJson("Broken"), ContentError);
}

}  // namespace
}  // namespace sw::test
