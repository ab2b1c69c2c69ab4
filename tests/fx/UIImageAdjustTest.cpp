/*
 * Checks that an image is resized to keep its sprite's proportions, whether the width, the height
 * or a bounding box is given. Each icon is built from a JSON template that names an atlas written
 * in SetUp, then handed a sprite from that atlas.
 */
#include "VisualEffectKit.h"
#include "fx/UIImageAdjust.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiImage.h"

namespace sw::test {
namespace {

class UIImageAdjustTest : public VisualEffectFixture {
 protected:
  void SetUp() override {
    VisualEffectFixture::SetUp();
    WriteIconAtlas();
  }
  // The fields are spliced in straight after the type, so a non-empty string must begin with a
  // comma.
  UIImageAdjust& Icon(const std::string& name, const std::string& fields) {
    SceneObject& o = Build(name, R"({"name": "Icon", "components": [
      {"type": "UiRect", "sizeDelta": [10, 10]}, {"type": "UiImage", "atlas": "Atlas/Icons"},
      {"type": "UIImageAdjust")" + fields + "}]}");
    return *o.GetComponent<UIImageAdjust>();
  }
  Sprite Bead() { return engine().Sprites().Find("bead", "Atlas/Icons"); }
};

TEST_F(UIImageAdjustTest, SizesTheImageToItsSpriteByWidthHeightOrABox) {
  struct Case {
    const char* fields;
    Vec2 size;
  };
  // The bead is 40 x 20. A box takes the smaller of its two ratios: for 400 x 100 that is min(10,
  // 5) = 5, giving 200 x 100.
  const Case cases[] = {
      {R"(, "_type": "Width", "_target": 100)", {100, 50}},
      {R"(, "_type": "Height", "_target": 100)", {200, 100}},
      {R"(, "_type": "Max", "_max_size": [80, 80])", {80, 40}},
      {R"(, "_type": "Max", "_max_size": [400, 100])", {200, 100}},  // a box may enlarge it
  };
  int n = 0;
  for (const Case& c : cases) {
    UIImageAdjust& icon = Icon("Icon" + std::to_string(n++), c.fields);
    ASSERT_TRUE(Bead());
    icon.UpdateSprite(Bead());
    EXPECT_EQ(icon.ImageSize(), c.size) << c.fields;
    EXPECT_EQ(icon.Image()->sprite, "bead");
  }
}

TEST_F(UIImageAdjustTest, NoSpriteLeavesTheSizeAlone) {
  UIImageAdjust& icon = Icon("Plain", R"(, "_type": "Height", "_target": 64)");
  icon.UpdateSprite(Sprite{});
  icon.DoAdjust();
  EXPECT_EQ(icon.ImageSize(), (Vec2{10, 10}));
  EXPECT_TRUE(icon.Image()->sprite.empty());

  icon.UpdateSprite(Bead());
  // The height of 64 sets the width: 64 * 40 / 20 = 128.
  EXPECT_EQ(icon.ImageSize(), (Vec2{128, 64}));
  icon.SetNativeSize();
  EXPECT_EQ(icon.ImageSize(), (Vec2{40, 20}));
  icon.EnableShow(false);
  EXPECT_FALSE(icon.Image()->Enabled());
}

}  // namespace
}  // namespace sw::test
