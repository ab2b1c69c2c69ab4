// Scrolling a list so that a content offset comes into view.
#include <cmath>

#include "WidgetFixture.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScrollView.h"
#include "ui/UIScrollRectLocate.h"

namespace uitest {
namespace {

class UIScrollRectLocateTest : public WidgetFixture {
 protected:
  // A 400 x 400 view over content of `content` size, pinned to the view's top-left.
  UIScrollRectLocate& Locate(sw::Vec2 content) {
    // The view stays inactive until content is set, so the components first wake with a complete
    // list.
    sw::UiRect& view = Rect("List", nullptr, {400, 400});
    view.Object().SetActive(false);
    view.Object().AddComponent<sw::UiImage>();
    scroll_ = &view.Object().AddComponent<sw::UiScrollView>();
    sw::UiRect& c = Rect("Content", &view.Object(), content);
    c.SetAnchors({0, 1}, {0, 1});
    c.SetPivot({0, 1});
    c.SetAnchoredPosition({});
    scroll_->content = &c;
    auto& locate = view.Object().AddComponent<UIScrollRectLocate>();
    view.Object().SetActive(true);
    return locate;
  }
  float Vertical() const { return scroll_->VerticalNormalizedPosition(); }
  // Points at the view from the latest Locate call; Vertical() reads that one, not earlier lists.
  sw::UiScrollView* scroll_ = nullptr;
};

TEST_F(UIScrollRectLocateTest, VerticalAndHorizontalTargets) {
  UIScrollRectLocate& locate = Locate({1000, 1000});
  // p(y) = (|y| + (|y| / 1000 - 0.5) * 400) / 1000
  EXPECT_FLOAT_EQ(locate.VerticalTarget(-500), 0.5f);
  // The formula uses the size of y, not its sign: (250 - 100) / 1000 = 0.15.
  EXPECT_FLOAT_EQ(locate.VerticalTarget(250), (250 + (0.25f - 0.5f) * 400) / 1000);
  EXPECT_FLOAT_EQ(locate.HorizontalTarget(750), ((0.75f - 0.5f) * 400 + 750) / 1000);

  locate.VerticaLocate(-500);
  EXPECT_NEAR(Vertical(), 0.5f, 1e-4);
  locate.VerticaLocate(-2000);  // past the end: clamped
  EXPECT_NEAR(Vertical(), 1, 1e-4);
  // The reverse calls aim at 1 minus the target. For -2000 that is 1 - 2.6 = -1.6, clamped to 0;
  // for -400 it is 1 - 0.36 = 0.64.
  locate.VerticaLocateReverse(-2000);
  EXPECT_NEAR(Vertical(), 0, 1e-4);
  locate.VerticaLocateReverse(-400);
  EXPECT_NEAR(Vertical(), 0.64f, 1e-4);
  locate.HorizontalLocate(750);
  EXPECT_NEAR(scroll_->HorizontalNormalizedPosition(), 0.85f, 1e-4);
  locate.HorizontalLocateReverse(750);
  EXPECT_NEAR(scroll_->HorizontalNormalizedPosition(), 0.15f, 1e-4);
}

TEST_F(UIScrollRectLocateTest, AMoveReachesItsClampedTargetAndCallsBackOnce) {
  UIScrollRectLocate& locate = Locate({400, 1000});
  struct Case {
    float y, target;
  };
  // -3000 reverses to a target far below 0: aiming there would never end.
  const Case cases[] = {{-500, 0.5f}, {-3000, 0}, {0, 1}};
  // The rows share one list, so each move starts where the last one ended. The final row goes from
  // 0 to 1, a full travel of about 60 frames, which the 70 frames cover. Its raw target is 1 -
  // (-0.2) = 1.2, clamped to 1.
  for (const Case& c : cases) {
    int calls = 0;
    locate.VerticaLocateReverseMove(c.y, [&] { ++calls; });
    Frames(70);  // one travel a second, 1/60 s a frame
    ASSERT_FALSE(locate.IsInMove()) << c.y;
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(Vertical(), c.target, 1e-4);
  }
}

TEST_F(UIScrollRectLocateTest, ANewMoveReplacesTheOldOneAndEmptyContentMovesNowhere) {
  UIScrollRectLocate& locate = Locate({400, 1000});
  std::string calls;
  locate.VerticaLocateReverseMove(-2000, [&] { calls += "old "; });
  // Two frames leave the old move, bound for 0, far from done, so it is still running when the new
  // one takes over.
  Frames(2);
  locate.VerticaLocateReverseMove(-500, [&] { calls += "new "; });
  Frames(60);
  EXPECT_EQ(calls, "new ");

  UIScrollRectLocate& empty = Locate({0, 0});
  // With a content size of 0 the formula would divide by zero; the target is 0 instead.
  EXPECT_EQ(empty.VerticalTarget(-100), 0);
  EXPECT_EQ(empty.HorizontalTarget(100), 0);
  int done = 0;
  empty.VerticaLocateReverseMove(-100, [&] { ++done; });
  Frames(70);
  EXPECT_EQ(done, 1) << "content that cannot scroll still ends the move";
  EXPECT_TRUE(std::isfinite(Vertical()));
}

}  // namespace
}  // namespace uitest
