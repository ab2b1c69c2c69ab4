/*
 * Exercises the life of a move tween beyond its plain values: restart, stop, world space,
 * replacement from its own callback, and deactivation or destruction of its object. Play stores
 * the values and the callback and starts a pass; StartAction runs the stored set again, while Stop
 * ends the pass without calling back. Frames drive everything, so the tests run slightly past a
 * pass's length before they expect its exact end. Rotations join in for destruction and for their
 * two Play forms.
 */
#include <cmath>
#include <memory>
#include <string>

#include "fx/ActionMove.h"
#include "fx/ActionRotation.h"
#include "fx/TweenFixture.h"

namespace fxtest {
namespace {

using Type = ActionMove::ActionType;

class ActionMoveTest : public TweenFixture {};

TEST_F(ActionMoveTest, StartActionRestartsWithTheStoredValuesAndCallback) {
  sw::SceneObject& o = Make();
  auto& move = o.AddComponent<ActionMove>();
  int calls = 0;
  move.Play(Type::SINGLE, {2, 0}, {2, 10}, 1, false, [&calls] { ++calls; });
  Seconds(0.5f);
  EXPECT_NEAR(o.LocalPosition().y, 5, 0.01f);

  // Restarting half way drops the old progress and returns to the start at once. The abandoned
  // pass must not call back, which is why calls is still 1 after the full pass below.
  move.StartAction();
  EXPECT_EQ(o.LocalPosition(), (sw::Vec2{2, 0}));
  Seconds(0.5f);
  EXPECT_NEAR(o.LocalPosition().y, 5, 0.01f);
  Seconds(0.6f);
  EXPECT_EQ(o.LocalPosition(), (sw::Vec2{2, 10}));
  EXPECT_EQ(calls, 1);

  // Once finished it starts again as often as asked, calling the same callback.
  move.StartAction();
  EXPECT_TRUE(move.IsAction());
  Seconds(1.1f);
  EXPECT_EQ(calls, 2);
}

TEST_F(ActionMoveTest, APingPongPassPeaksAtHalfTimeAndEndsOnTheStart) {
  sw::SceneObject& o = Make();
  int calls = 0;
  o.AddComponent<ActionMove>().Play(Type::PINGPONG, {0, 0}, {10, 0}, 1, false, [&calls] { ++calls; });
  Seconds(0.5f);
  EXPECT_NEAR(o.LocalPosition().x, 10, 0.01f);
  Seconds(0.5f);
  // The summed frame times may fall a hair short of one second, so the end is only approximate
  // here. The extra frame below surely crosses it and makes the exact check possible.
  EXPECT_NEAR(o.LocalPosition().x, 0, 0.2f);
  Frames(1);
  EXPECT_EQ(o.LocalPosition(), (sw::Vec2{0, 0}));
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionMoveTest, StopLeavesTheObjectWhereItIs) {
  sw::SceneObject& o = Make();
  auto& move = o.AddComponent<ActionMove>();
  int calls = 0;
  // Looping and ping-pong, so that a move that ignored Stop would keep changing x and calling back
  // during the two seconds below.
  move.Play(Type::PINGPONG, {0, 0}, {10, 0}, 1, true, [&calls] { ++calls; });
  Seconds(0.25f);
  move.Stop();
  const sw::Vec2 at = o.LocalPosition();
  Seconds(2);
  EXPECT_EQ(o.LocalPosition(), at);
  EXPECT_EQ(calls, 0);
}

TEST_F(ActionMoveTest, AWorldSpaceMoveIgnoresItsMovingParent) {
  sw::SceneObject& parent = Make("Parent");
  sw::SceneObject& world = Make("World", &parent);
  sw::SceneObject& local = Make("Local", &parent);
  auto& worldMove = world.AddComponent<ActionMove>();
  // Set before Play, which places the object on the start right away.
  worldMove.SetIsWorldSpace(true);
  worldMove.Play(Type::SINGLE, {0, 0}, {10, 0}, 1, false);
  local.AddComponent<ActionMove>().Play(Type::SINGLE, {0, 0}, {10, 0}, 1, false);

  // The parent is changed before each frame, so the world move has to work out its local position
  // anew every time. After 30 frames, half a second, the parent is at about {6, 3} and turned by
  // 90 degrees.
  for (int i = 0; i < 30; ++i) {
    parent.SetLocalPosition(parent.LocalPosition() + sw::Vec2{0.2f, 0.1f});
    parent.SetLocalRotation(parent.LocalRotation() + 3);
    Frames(1);
  }
  EXPECT_NEAR(world.Position().x, 5, 0.01f);
  EXPECT_NEAR(world.Position().y, 0, 0.01f);
  // The local one is carried along with the parent.
  EXPECT_NEAR(local.LocalPosition().x, 5, 0.01f);
  const sw::Vec2 carried = parent.TransformPoint(local.LocalPosition());
  EXPECT_NEAR(local.Position().x, carried.x, 1e-4f);
  EXPECT_NEAR(local.Position().y, carried.y, 1e-4f);
  // Guards the test itself: if the parent had no effect, both children would be in the same place
  // and the checks above would prove little.
  EXPECT_GT(sw::Vec2::Distance(local.Position(), world.Position()), 1);

  Seconds(0.6f);
  EXPECT_NEAR(world.Position().x, 10, 1e-4f);
  EXPECT_NEAR(world.Position().y, 0, 1e-4f);
}

// A tween restarted from its own finish callback: the running callback must survive its own
// replacement (its captures are read after the Play), and the new pass must run to its end.
TEST_F(ActionMoveTest, RestartingFromTheFinishCallbackKeepsWorking) {
  sw::SceneObject& o = Make();
  auto& move = o.AddComponent<ActionMove>();
  std::string log;
  const std::string tag(64, 'a');  // large enough to live on the heap with its callback
  // The tag is captured by value and read after the inner Play has replaced the stored callback.
  // If the tween destroyed the running callback at that moment, the read would touch freed memory.
  move.Play(Type::SINGLE, {0, 0}, {1, 0}, 0.5f, false, [&move, &log, tag] {
    move.Play(Type::SINGLE, {1, 0}, {3, 0}, 0.5f, false, [&log] { log += "second;"; });
    log += tag.substr(0, 5) + ";";
  });
  // Long enough to end the first pass at 0.5 s, but not the second, which has just begun.
  Seconds(0.6f);
  EXPECT_EQ(log, "aaaaa;");
  EXPECT_TRUE(move.IsAction());
  Seconds(0.6f);
  EXPECT_EQ(o.LocalPosition(), (sw::Vec2{3, 0}));
  EXPECT_EQ(log, "aaaaa;second;");

  // A callback that restarts with StartAction keeps itself for the next pass.
  int passes = 0;
  move.Play(Type::SINGLE, {0, 0}, {1, 0}, 0.5f, false, [&move, &passes] {
    // Passes end at about 0.5, 1 and 1.5 s. The third one doesn't restart, so two seconds are
    // enough to see the chain stop.
    if (++passes < 3) move.StartAction();
  });
  Seconds(2);
  EXPECT_EQ(passes, 3);
  EXPECT_FALSE(move.IsAction());
}

TEST_F(ActionMoveTest, ADeactivatedOrDestroyedObjectStopsAndNeverCallsBack) {
  int calls = 0;
  sw::SceneObject& hidden = Make("Hidden");
  hidden.AddComponent<ActionMove>().Play(Type::SINGLE, {0, 0}, {10, 0}, 0.5f, false, [&calls] { ++calls; });
  sw::SceneObject& doomed = Make("Doomed");
  doomed.AddComponent<ActionRotation>().Play(ActionRotation::ActionType::SINGLE, 0.f, 90.f, 0.5f, false,
                                             [&calls] { ++calls; });
  // Both tweens are stopped well inside their 0.5 s, so neither callback is due yet.
  Seconds(0.2f);
  hidden.SetActive(false);
  engine().Destroy(&doomed);
  Seconds(1);
  EXPECT_EQ(calls, 0);

  // Active again, the move stays stopped where it was.
  const sw::Vec2 at = hidden.LocalPosition();
  hidden.SetActive(true);
  Seconds(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(hidden.LocalPosition(), at);
  EXPECT_FALSE(hidden.GetComponent<ActionMove>()->IsAction());
}

TEST_F(ActionMoveTest, ARotationTurnsTheFlatAngleOfBothPlayForms) {
  sw::SceneObject& a = Make();
  sw::SceneObject& b = Make();
  a.AddComponent<ActionRotation>().Play(ActionRotation::ActionType::SINGLE, 10.f, 720.f, 1, false);
  // The flat angle is z: the x and y values of both vectors must have no influence. Half way gives
  // 10 + 360 = 370 for both objects.
  b.AddComponent<ActionRotation>().Play(ActionRotation::ActionType::SINGLE, sw::Vec3{30, 40, 10},
                                        sw::Vec3{5, 5, 720}, 1, false);
  Seconds(0.5f);
  EXPECT_NEAR(a.LocalRotation(), 370, 0.1f);
  EXPECT_NEAR(b.LocalRotation(), 370, 0.1f);
  Seconds(0.6f);
  // Whole turns are kept: the end is start + delta, not wrapped.
  EXPECT_EQ(a.LocalRotation(), 730);
  EXPECT_EQ(b.LocalRotation(), 730);
}

}  // namespace
}  // namespace fxtest
