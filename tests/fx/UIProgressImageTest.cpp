/*
 * Checks a progress bar that shows a fraction as the length of one side of its rectangle, between
 * a minimum and a maximum. The immediate form sets the length at once, while the animated form
 * moves it frame by frame and snaps at the target. The tests read the rectangle's size after each
 * call or run of frames.
 */
#include <cmath>
#include <limits>

#include "VisualEffectKit.h"
#include "fx/UIProgressImage.h"
#include "platform/ui/UiImage.h"

namespace sw::test {
namespace {

class UIProgressImageTest : public VisualEffectFixture {
 protected:
  // The range 0 to 200 makes a fraction of 0.25 come out 50 units long; extra fields must begin
  // with a comma.
  UIProgressImage& Bar(const std::string& fields) {
    SceneObject& o = Build("Bar", R"({"name": "Bar", "components": [
      {"type": "UiRect", "sizeDelta": [120, 30]}, {"type": "UiImage"},
      {"type": "UIProgressImage", "_min": 0, "_max": 200)" + fields + "}]}");
    return *o.GetComponent<UIProgressImage>();
  }
  static Vec2 Size(UIProgressImage& bar) { return bar.Object().GetComponent<UiRect>()->SizeDelta(); }
};

TEST_F(UIProgressImageTest, ShowsTheFractionByItsWidthAndClampsIt) {
  UIProgressImage& bar = Bar("");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float p;
    float width;
  };
  for (Case c : {Case{0.25f, 50}, Case{1, 200}, Case{0, 0}, Case{-0.5f, 0}, Case{3, 200}, Case{nan, 0}}) {
    bar.SetProgress(c.p);
    EXPECT_FLOAT_EQ(Size(bar).x, c.width) << "progress " << c.p;
    EXPECT_FLOAT_EQ(Size(bar).y, 30) << "the other side keeps its size";
    EXPECT_GE(bar.Percent(), 0);
    EXPECT_LE(bar.Percent(), 1);
  }
  // With two arguments the fraction is the first over the second: 1 / 4 of 200 is 50.
  bar.SetProgress(1, 4);
  EXPECT_FLOAT_EQ(Size(bar).x, 50);
  // Nothing of nothing shows an empty bar, never NaN.
  bar.SetProgress(0, 0);
  EXPECT_FLOAT_EQ(Size(bar).x, 0);
  bar.SetProgress(5, 0);
  EXPECT_FLOAT_EQ(Size(bar).x, 0);
  EXPECT_EQ(bar.Percent(), 0);
}

TEST_F(UIProgressImageTest, AVerticalBarUsesItsHeightBetweenMinAndMax) {
  UIProgressImage& bar = Bar(R"(, "_is_x": false)");
  bar.SetMin(40);
  bar.SetMax(140);
  bar.SetProgress(0.5f);
  // Half way from 40 to 140 is 40 + 0.5 * 100 = 90, and the width of 120 stays.
  EXPECT_EQ(Size(bar), (Vec2{120, 90}));
  bar.SetColor({1, 0, 0, 1});
  EXPECT_EQ(bar.Object().GetComponent<UiImage>()->color, (Color{1, 0, 0, 1}));
}

TEST_F(UIProgressImageTest, TheAnimatedFormMovesAtItsSpeedAndSnapsAtTheEnd) {
  UIProgressImage& bar = Bar(R"(, "_action_speed": 60)");
  bar.SetProgress(0);
  bar.SetProgressByAction(0.25f);  // 50 units at 60 per second
  EXPECT_FLOAT_EQ(Size(bar).x, 0) << "it starts from where it is";
  engine().RunFrames(30);
  EXPECT_NEAR(Size(bar).x, 30, 1e-3);
  EXPECT_TRUE(bar.IsAction());
  engine().RunFrames(19);  // 49 units: within 0.1 of nothing yet, 1 short
  EXPECT_NEAR(Size(bar).x, 49, 1e-3);
  engine().RunFrames(1);
  EXPECT_FLOAT_EQ(Size(bar).x, 50);
  EXPECT_FALSE(bar.IsAction());

  // A jump cuts an animation short.
  bar.SetProgressByAction(1);
  engine().RunFrames(2);
  bar.SetProgress(0.5f);
  engine().RunFrames(5);
  // Had the animation towards 200 gone on, five frames at one unit each would have moved the bar
  // off 100.
  EXPECT_FLOAT_EQ(Size(bar).x, 100);
  // A total of zero makes the target empty, and the 100 units back take about 100 of the 200
  // frames.
  bar.SetProgressByAction(3, 0);
  engine().RunFrames(200);
  EXPECT_FLOAT_EQ(Size(bar).x, 0);
}

TEST_F(UIProgressImageTest, ASlowAnimationSnapsOnceWithinATenth) {
  UIProgressImage& bar = Bar("");  // one unit per second
  bar.SetSizeDelta({49.84f, 30});
  bar.SetProgressByAction(0.25f);
  engine().RunFrames(3);
  // Each frame adds 1/60, so three frames reach 49.89; the fourth reaches about 49.907, which is
  // within 0.1 and snaps.
  EXPECT_LT(Size(bar).x, 50) << "still 0.11 away";
  engine().RunFrames(1);
  EXPECT_FLOAT_EQ(Size(bar).x, 50);
  EXPECT_FALSE(bar.IsAction());
}

}  // namespace
}  // namespace sw::test
