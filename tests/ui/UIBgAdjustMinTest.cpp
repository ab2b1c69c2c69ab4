// A background scales up uniformly until it covers its canvas.
#include <cmath>

#include "WidgetFixture.h"
#include "ui/UIBgAdjustMin.h"

namespace uitest {
namespace {

using UIBgAdjustMinTest = WidgetFixture;

TEST_F(UIBgAdjustMinTest, ScalesByTheLargerRatioAndIgnoresZeroSides) {
  struct Case {
    sw::Vec2 size;
    float scale;
  };
  // The canvas is the design screen, 1080 x 1920.
  const Case cases[] = {{{540, 1200}, 2}, {{1080, 480}, 4}, {{2160, 3840}, 0.5f}, {{0, 960}, 2}, {{0, 0}, 1}};
  for (const Case& c : cases) {
    sw::UiRect& bg = Rect("Background", nullptr, c.size);
    bg.Object().SetActive(false);
    bg.Object().AddComponent<UIBgAdjustMin>();
    bg.Object().SetActive(true);
    const sw::Vec2 scale = bg.Object().LocalScale();
    EXPECT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y));
    EXPECT_FLOAT_EQ(scale.x, c.scale) << c.size.x << " x " << c.size.y;
    EXPECT_FLOAT_EQ(scale.y, c.scale);
  }
}

}  // namespace
}  // namespace uitest
