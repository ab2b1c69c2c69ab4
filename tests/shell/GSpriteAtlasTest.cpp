/*
 * Checks that GSpriteAtlas searches the atlas once per name, remembers misses as well as hits, and
 * forgets both on Clear. One test uses the shipped resources, the other a folder that sets no
 * atlas.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "shell/GSpriteAtlas.h"

namespace sw {
namespace {

TEST(GSpriteAtlasShipped, SpritesComeFromTheAtlasOncePerNamePerScene) {
  Engine engine({true, SPINWARD_RESOURCES_DIR});
  engine.Scenes().CreateScene("Test");
  GSpriteAtlas* atlas = GSpriteAtlas::Instance();
  ASSERT_NE(atlas->Atlas(), nullptr);

  Sprite button = atlas->Sprite("ui_button");
  ASSERT_TRUE(button);
  EXPECT_EQ(button.frame->name, "ui_button");
  EXPECT_EQ(button.atlas, engine.Sprites().Atlas("Atlas/Main")) << "the renderer's own copy of the atlas";
  EXPECT_EQ(atlas->Sprite("ui_button"), button);
  EXPECT_FALSE(atlas->Sprite("no_such_sprite"));
  EXPECT_FALSE(atlas->Sprite("no_such_sprite"));
  // One lookup for ui_button and one for no_such_sprite; the repeated requests add none.
  EXPECT_EQ(atlas->AtlasLookups(), 2u) << "a missing name is cached as none";

  atlas->Clear();
  EXPECT_EQ(atlas->Sprite("ui_button"), button);
  EXPECT_EQ(atlas->AtlasLookups(), 3u);
}

// The fixture's resource folder has no configuration, so the atlas path is empty.
using GSpriteAtlasTest = test::ShellFixture;

TEST_F(GSpriteAtlasTest, WithoutAnAtlasEveryNameIsNone) {
  GSpriteAtlas* atlas = GSpriteAtlas::Instance();
  EXPECT_EQ(atlas->Atlas(), nullptr);
  EXPECT_FALSE(atlas->Sprite("ui_button"));
  EXPECT_FALSE(atlas->Sprite("ui_button"));
  // With no atlas there is nothing to search, so even the first request is not counted.
  EXPECT_EQ(atlas->AtlasLookups(), 0u);
  EXPECT_FALSE(Logged("Atlas")) << "nothing was looked for";
}

}  // namespace
}  // namespace sw
