/*
 * Checks the path of a jump: a straight line from start to end with a parabola of the given height
 * on top. Play puts the object on the start at once, frames then move it, and the callback comes
 * on landing. World space has to be chosen before Play, because Play already writes a position.
 */
#include "fx/ActionJump.h"
#include "fx/TweenFixture.h"

namespace fxtest {
namespace {

class ActionJumpTest : public TweenFixture {};

TEST_F(ActionJumpTest, HopsHeightAboveTheLineAtHalfTimeAndLandsOnTheEnd) {
  GameClock();
  sw::SceneObject& o = Make();
  auto& jump = o.AddComponent<ActionJump>();
  int landed = 0;
  jump.Play({0, 10}, {100, 30}, 50, 0.8f, [&landed] { ++landed; });
  EXPECT_EQ(o.LocalPosition(), (sw::Vec2{0, 10}));
  EXPECT_EQ(jump.PrePosition, (sw::Vec2{0, 10}));

  Seconds(0.2f);
  // A quarter of the way, three quarters of the height: 50 * (1 - 0.5^2).
  EXPECT_NEAR(o.LocalPosition().x, 25, 0.01f);
  // The line has risen from 10 to 15 here, a quarter of its 20.
  EXPECT_NEAR(o.LocalPosition().y, 15 + 37.5f, 0.05f);
  const sw::Vec2 before = o.LocalPosition();
  Frames(1);
  // PrePosition trails by one step: it holds where the object was before the latest frame.
  EXPECT_EQ(jump.PrePosition, before);

  // One frame less, as the PrePosition check above already used one.
  Seconds(0.2f - kFrame);
  EXPECT_NEAR(o.LocalPosition().x, 50, 0.01f);
  EXPECT_NEAR(o.LocalPosition().y, 20 + 50, 0.05f);  // the line is at 20 half way
  EXPECT_EQ(landed, 0);

  Seconds(0.45f);
  EXPECT_EQ(o.LocalPosition(), (sw::Vec2{100, 30}));
  EXPECT_EQ(landed, 1);
  EXPECT_FALSE(jump.IsAction());
}

TEST_F(ActionJumpTest, StopActionStaysWithoutLandingAndWorldSpaceIgnoresTheParent) {
  sw::SceneObject& parent = Make("Parent");
  parent.SetLocalPosition({7, 7});
  sw::SceneObject& o = Make("Hopper", &parent);
  auto& jump = o.AddComponent<ActionJump>();
  jump.SetIsWorldSpace(true);
  int landed = 0;
  jump.Play({0, 0}, {4, 0}, 1, 1, [&landed] { ++landed; });
  // The parent stands at {7, 7}, so a start applied locally would show up here as 7.
  EXPECT_NEAR(o.Position().x, 0, 1e-4f);
  EXPECT_NEAR(o.Position().y, 0, 1e-4f);
  Seconds(0.5f);
  EXPECT_NEAR(o.Position().x, 2, 0.01f);
  EXPECT_NEAR(o.Position().y, 1, 0.01f);
  jump.StopAction();
  const sw::Vec2 at = o.Position();
  Seconds(1);
  EXPECT_EQ(o.Position(), at);
  EXPECT_EQ(landed, 0);
}

}  // namespace
}  // namespace fxtest
