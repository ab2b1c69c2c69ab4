// Canvas matching: screens wider than the design aspect fit their height, the rest their width.
#include "WidgetFixture.h"
#include "platform/ui/CanvasScaler.h"
#include "ui/ZKCanvasMatch.h"
#include "ui/ZKUIFunction.h"

namespace uitest {
namespace {

using ZKUIFunctionTest = WidgetFixture;

TEST_F(ZKUIFunctionTest, TheMatchFollowsTheScreenAspect) {
  struct Case {
    sw::Vec2 screen;
    float match;
  };
  // The design aspect is 1080 / 1920 = 0.5625. A screen of 1200 x 1600 has 0.75, which is wider,
  // so it gets 1; 1080 x 2400 has 0.45 and gets 0. An equal aspect counts as not wider, and a
  // screen without a size also gives 0.
  const Case cases[] = {
      {{1080, 2400}, 0}, {{1200, 1600}, 1}, {{1080, 1920}, 0}, {{720, 1280}, 0}, {{2400, 1080}, 1}, {{0, 0}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZKUIFunction::CanvasMatchFor(c.screen, {1080, 1920}), c.match) << c.screen.x << " x " << c.screen.y;
  }
}

TEST_F(ZKUIFunctionTest, CanvasesTakeTheMatchComputedOnceFromTheFirstSizedScreen) {
  engine().Device().SetScreen(0, 0);
  EXPECT_EQ(ZKUIFunction::Instance()->GetCanvasMatchWH(), 0) << "no size yet: the design's answer, not kept";
  engine().Device().SetScreen(1200, 1600);
  // The object stays inactive until both components are on it, so the match component finds the
  // scaler when it starts.
  auto make = [&] {
    sw::SceneObject& object = engine().CreateObject("Screen canvas");
    object.SetActive(false);
    auto& scaler = object.AddComponent<sw::CanvasScaler>();
    object.AddComponent<ZKCanvasMatch>();
    object.SetActive(true);
    return scaler.matchWidthOrHeight;
  };
  EXPECT_EQ(make(), 1);
  // On its own this tall screen would give 0, so a second 1 can only be the kept value.
  engine().Device().SetScreen(1080, 2400);
  EXPECT_EQ(make(), 1) << "computed once";
}

}  // namespace
}  // namespace uitest
