// Every mode of every interpolating tween against the game clock: running, paused, at time
// scale 2, and with no player-data hub at all (the engine's own delta).
#include <functional>
#include <string>
#include <vector>

#include "fx/ActionJump.h"
#include "fx/ActionMove.h"
#include "fx/ActionRotation.h"
#include "fx/ActionScale.h"
#include "fx/ActionSpriteColor.h"
#include "fx/ActionSpriteFlash.h"
#include "fx/TweenFixture.h"

namespace fxtest {
namespace {

using sw::SceneObject;
using Callback = std::function<void()>;

// One tween, one pass of 1 s, and what it shows at 0.3 s, 1.2 s and 2.4 s of game time.
struct TweenCase {
  std::string name;
  // True for tweens that write a colour and so need an object with a SpriteRenderer.
  bool sprite;
  std::function<void(SceneObject&, Callback)> play;
  std::function<float(SceneObject&)> value;
  std::function<bool(SceneObject&)> running;
  float start;
  float at03;
  float at12;
  // Finished passes by 1.2 s, which is one for a single pass or a loop and zero for CONTINUE,
  // whose passes don't report an end.
  int callsAt12;
  bool runningAt12;
  int callsAt24;
  float tolerance;  // one frame at time scale 2
};

// Serves the tweens that have IsAction. The flash reports a State instead and brings its own
// lambda in Cases. The component must exist, as the pointer is used unchecked.
template <class T>
bool Running(SceneObject& o) {
  return o.GetComponent<T>()->IsAction();
}
float X(SceneObject& o) { return o.LocalPosition().x; }
float Y(SceneObject& o) { return o.LocalPosition().y; }
float Angle(SceneObject& o) { return o.LocalRotation(); }
float ScaleX(SceneObject& o) { return o.LocalScale().x; }
float Red(SceneObject& o) { return o.GetComponent<sw::SpriteRenderer>()->color.r; }
float Alpha(SceneObject& o) { return o.GetComponent<sw::SpriteRenderer>()->color.a; }

// The trailing arguments follow the fields of TweenCase: value at 0.3 s, value at 1.2 s, calls and
// running state at 1.2 s, calls at 2.4 s.
TweenCase MoveCase(std::string name, ActionMove::ActionType type, bool loop, float at03, float at12, int c12,
                   bool r12, int c24) {
  // Aggregate initialization goes by position, so reordering the fields of TweenCase would
  // silently mix up the numbers here and in the builders below.
  return {name, false,
          [type, loop](SceneObject& o, Callback cb) {
            // Ten units in one second: 0.3 s reads 3. One frame at time scale 2 lasts 1/30 s and
            // covers 0.33 units, hence the tolerance of 0.35.
            o.AddComponent<ActionMove>().Play(type, {0, 0}, {10, 0}, 1, loop, std::move(cb));
          },
          X, Running<ActionMove>, 0, at03, at12, c12, r12, c24, 0.35f};
}
TweenCase RotationCase(std::string name, ActionRotation::ActionType type, bool loop, float at03, float at12,
                       int c12, bool r12, int c24) {
  return {name, false,
          [type, loop](SceneObject& o, Callback cb) {
            // 90 is the delta from 0. At 90 degrees a second a double-speed frame turns 3 degrees,
            // just inside the tolerance of 3.1.
            o.AddComponent<ActionRotation>().Play(type, 0.f, 90.f, 1, loop, std::move(cb));
          },
          Angle, Running<ActionRotation>, 0, at03, at12, c12, r12, c24, 3.1f};
}
TweenCase ScaleCase(std::string name, ActionScale::ActionType type, bool loop, float at03, float at12, int c12,
                    bool r12, int c24) {
  return {name, false,
          [type, loop](SceneObject& o, Callback cb) {
            // Starts at 1, not 0, so the expected values are 1 + 2 * progress: 1.6 at 0.3 s.
            o.AddComponent<ActionScale>().Play(type, 1.f, 3.f, 1, loop, std::move(cb));
          },
          ScaleX, Running<ActionScale>, 1, at03, at12, c12, r12, c24, 0.07f};
}
TweenCase ColorCase(std::string name, ActionSpriteColor::ActionType type, bool loop, float at03, float at12,
                    int c12, bool r12, int c24) {
  return {name, true,
          [type, loop](SceneObject& o, Callback cb) {
            // Red alone changes; green and blue are equal at both ends.
            o.AddComponent<ActionSpriteColor>().Play(type, {0, 0.5f, 0.5f, 1}, {1, 0.5f, 0.5f, 1}, 1, loop,
                                                     std::move(cb));
          },
          Red, Running<ActionSpriteColor>, 0, at03, at12, c12, r12, c24, 0.035f};
}

std::vector<TweenCase> Cases() {
  using M = ActionMove::ActionType;
  using R = ActionRotation::ActionType;
  using S = ActionScale::ActionType;
  using C = ActionSpriteColor::ActionType;
  // A ping-pong pass goes out and back within its one second, so it moves at double speed: at 0.3
  // s it is 0.6 of the way out, giving 6 of 10. A loop is 0.2 s into its second pass at 1.2 s,
  // which gives 4. By 2.4 s a loop has finished two passes, at 1 s and at 2 s.
  return {
      MoveCase("MoveSingle", M::SINGLE, false, 3, 10, 1, false, 1),
      // A loop starts its next pass at the start: 0.2 s into the second pass at 1.2 s.
      MoveCase("MoveSingleLoop", M::SINGLE, true, 3, 2, 1, true, 2),
      MoveCase("MoveContinue", M::CONTINUE, false, 3, 12, 0, true, 0),
      MoveCase("MoveContinueLoop", M::CONTINUE, true, 3, 12, 0, true, 0),
      MoveCase("MovePingPong", M::PINGPONG, false, 6, 0, 1, false, 1),
      MoveCase("MovePingPongLoop", M::PINGPONG, true, 6, 4, 1, true, 2),
      RotationCase("RotationSingle", R::SINGLE, false, 27, 90, 1, false, 1),
      RotationCase("RotationSingleLoop", R::SINGLE, true, 27, 18, 1, true, 2),
      RotationCase("RotationContinue", R::CONTINUE, false, 27, 108, 0, true, 0),
      RotationCase("RotationPingPong", R::PINGPONG, false, 54, 0, 1, false, 1),
      RotationCase("RotationPingPongLoop", R::PINGPONG, true, 54, 36, 1, true, 2),
      ScaleCase("ScaleSingle", S::SINGLE, false, 1.6f, 3, 1, false, 1),
      ScaleCase("ScaleSingleLoop", S::SINGLE, true, 1.6f, 1.4f, 1, true, 2),
      ScaleCase("ScalePingPong", S::PINGPONG, false, 2.2f, 1, 1, false, 1),
      ScaleCase("ScalePingPongLoop", S::PINGPONG, true, 2.2f, 1.8f, 1, true, 2),
      ColorCase("ColorSingle", C::SINGLE, false, 0.3f, 1, 1, false, 1),
      ColorCase("ColorSingleLoop", C::SINGLE, true, 0.3f, 0.2f, 1, true, 2),
      ColorCase("ColorPingPong", C::PINGPONG, false, 0.6f, 0, 1, false, 1),
      ColorCase("ColorPingPongLoop", C::PINGPONG, true, 0.6f, 0.4f, 1, true, 2),
      // Height 1 over 1 s on the spot: y = 4t - 4t^2.
      {"Jump", false,
       [](SceneObject& o, Callback cb) { o.AddComponent<ActionJump>().Play({0, 0}, {0, 0}, 1, 1, std::move(cb)); },
       Y, Running<ActionJump>, 0, 0.84f, 0, 1, false, 1, 0.07f},
      // One blink from alpha 1 down to 0 and back over 1 s, then a 0.1 s wait: no callback.
      {"Flash", true,
       [](SceneObject& o, Callback) { o.AddComponent<ActionSpriteFlash>().Play(1, 1, 0, 1, 0.1f); },
       Alpha,
       [](SceneObject& o) { return o.GetComponent<ActionSpriteFlash>()->GetState() != ActionSpriteFlash::State::None; },
       1, 0.4f, 1, 0, false, 0, 0.07f},
  };
}

// The order must match kClocks in CaseName, which is indexed by these values.
enum class ClockKind { NoHub, Running, Paused, Scale2 };

class ActionModesTest : public TweenFixture,
                        public ::testing::WithParamInterface<std::tuple<TweenCase, ClockKind>> {
 protected:
  // Runs frames until `gameSeconds` of game time have passed (engine time while paused).
  void RunGame(float gameSeconds) {
    // Game time passes twice as fast at Scale2, so half as many frames reach the same target.
    const float scale = std::get<1>(GetParam()) == ClockKind::Scale2 ? 2.f : 1.f;
    // The small slack absorbs rounding in the sum of frame times. Without it a sum just short of
    // 0.3 would run one frame too many.
    while (elapsed_ + 1e-4f < gameSeconds) {
      Frames(1);
      elapsed_ += kFrame * scale;
    }
  }
  // Kept between calls, so the argument of RunGame is a point in time and not a duration:
  // RunGame(1.2f) after RunGame(0.3f) adds 0.9 s.
  float elapsed_ = 0;
};

// Each case is checked at three points of game time, with the same expected numbers on all the
// clocks that run. The paused clock takes its own branch and returns early.
TEST_P(ActionModesTest, ReachesItsValuesAndCallbacksOnTheGameClock) {
  const auto& [c, clock] = GetParam();
  switch (clock) {
    // GameClock() must stay uncalled in this case, since the point is to run without the hub.
    case ClockKind::NoHub: break;
    case ClockKind::Running: GameClock(); break;
    case ClockKind::Paused: GameClock().Pause(); break;
    case ClockKind::Scale2: GameClock().TimeScale = 2; break;
  }
  // The clock is set up before the object and its tween, so the first frame already runs under the
  // chosen clock.
  SceneObject& o = c.sprite ? MakeSprite() : Make();
  int calls = 0;
  c.play(o, [&calls] { ++calls; });

  RunGame(0.3f);
  if (clock == ClockKind::Paused) {
    // Frozen at the start, still running, however long the pause lasts.
    RunGame(2.4f);
    EXPECT_NEAR(c.value(o), c.start, 1e-4f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(c.running(o));
    GameClock().Resume();
    // Time counted during the pause must be dropped. With elapsed_ still at 2.4 the next call
    // would return without running a frame.
    elapsed_ = 0;
    RunGame(0.3f);
    EXPECT_NEAR(c.value(o), c.at03, c.tolerance) << "after the pause";
    return;
  }
  EXPECT_NEAR(c.value(o), c.at03, c.tolerance) << "at 0.3 s";
  // All passes last a full second, so a call this early would be wrong in every case.
  EXPECT_EQ(calls, 0);
  RunGame(1.2f);
  EXPECT_NEAR(c.value(o), c.at12, c.tolerance) << "at 1.2 s";
  EXPECT_EQ(calls, c.callsAt12);
  EXPECT_EQ(c.running(o), c.runningAt12);
  // The tolerance above would hide a tween that stops a frame short, so finished ones are compared
  // exactly.
  if (!c.runningAt12) {
    EXPECT_EQ(c.value(o), c.at12) << "a finished pass ends exactly on its value";
  }
  // Twice the length of the previous check: finished tweens must not call again, and loops must
  // have called once more.
  RunGame(2.4f);
  EXPECT_EQ(calls, c.callsAt24);
}

// Joins tween and clock, for example MoveSingle_Paused. The result may hold only letters, digits
// and underscores.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<TweenCase, ClockKind>>& info) {
  static const char* kClocks[] = {"NoHub", "Running", "Paused", "Scale2"};
  return std::get<0>(info.param).name + "_" + kClocks[static_cast<int>(std::get<1>(info.param))];
}

// 21 tweens on four clocks make 84 tests.
INSTANTIATE_TEST_SUITE_P(Tweens, ActionModesTest,
                         ::testing::Combine(::testing::ValuesIn(Cases()),
                                            ::testing::Values(ClockKind::NoHub, ClockKind::Running, ClockKind::Paused,
                                                              ClockKind::Scale2)),
                         CaseName);

}  // namespace
}  // namespace fxtest
