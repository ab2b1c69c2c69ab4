// A tween given no time to run finishes at once on its final value, calling back exactly once,
// and nothing it writes is ever NaN.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fx/ActionJump.h"
#include "fx/ActionMove.h"
#include "fx/ActionRotation.h"
#include "fx/ActionScale.h"
#include "fx/ActionShake.h"
#include "fx/ActionSpriteColor.h"
#include "fx/ActionSpriteFlash.h"
#include "fx/TweenFixture.h"

namespace fxtest {
namespace {

using sw::SceneObject;
using Callback = std::function<void()>;

// One tween that is handed a run time it can't use. The play function starts it and reports
// IsAction straight after Play, before a frame has run, so the test sees whether the tween ended
// inside Play itself.
struct InstantCase {
  std::string name;
  std::function<bool(SceneObject&, float time, Callback)> play;  // returns whether it still runs
  // Compares with ==, without a tolerance: the end value must be written as given, not reached by
  // interpolation.
  std::function<bool(SceneObject&)> atFinalValue;
};

// The colour is passed in separately because it lives on the SpriteRenderer, not on the object.
// isfinite rejects infinities as well as NaN, so a division by a zero duration is caught in both
// of its forms.
bool Finite(const SceneObject& o, const sw::Color& c) {
  const sw::Vec2 p = o.LocalPosition(), s = o.LocalScale();
  for (float v : {p.x, p.y, s.x, s.y, o.LocalRotation(), c.r, c.g, c.b, c.a}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// Loop flags are mixed on purpose of coverage: MoveSingle, MovePingPong and Scale ask for a loop
// and must still stop, since a loop of passes without length would have no end.
std::vector<InstantCase> Cases() {
  using M = ActionMove::ActionType;
  return {
      {"MoveSingle",
       [](SceneObject& o, float t, Callback cb) {
         auto& a = o.AddComponent<ActionMove>();
         a.Play(M::SINGLE, {1, 1}, {4, 5}, t, true, std::move(cb));
         return a.IsAction();
       },
       [](SceneObject& o) { return o.LocalPosition() == sw::Vec2{4, 5}; }},
      {"MoveContinue",
       [](SceneObject& o, float t, Callback cb) {
         auto& a = o.AddComponent<ActionMove>();
         // CONTINUE normally runs on past its end value without finishing. Without time there is
         // no speed to carry on with, so it has to stop on {4, 5} like the other modes.
         a.Play(M::CONTINUE, {1, 1}, {4, 5}, t, false, std::move(cb));
         return a.IsAction();
       },
       [](SceneObject& o) { return o.LocalPosition() == sw::Vec2{4, 5}; }},
      // A ping-pong pass ends back at its start.
      {"MovePingPong",
       [](SceneObject& o, float t, Callback cb) {
         auto& a = o.AddComponent<ActionMove>();
         a.Play(M::PINGPONG, {1, 1}, {4, 5}, t, true, std::move(cb));
         return a.IsAction();
       },
       [](SceneObject& o) { return o.LocalPosition() == sw::Vec2{1, 1}; }},
      {"Rotation",
       [](SceneObject& o, float t, Callback cb) {
         auto& a = o.AddComponent<ActionRotation>();
         // The second number is a delta, not an end angle: 10 + 80 gives the 90 checked below.
         a.Play(ActionRotation::ActionType::CONTINUE, 10.f, 80.f, t, false, std::move(cb));
         return a.IsAction();
       },
       [](SceneObject& o) { return o.LocalRotation() == 90; }},
      {"Scale",
       [](SceneObject& o, float t, Callback cb) {
         auto& a = o.AddComponent<ActionScale>();
         // The single-number form scales both axes, so the end is {2, 2}.
         a.Play(ActionScale::ActionType::SINGLE, 1.f, 2.f, t, true, std::move(cb));
         return a.IsAction();
       },
       [](SceneObject& o) { return o.LocalScale() == sw::Vec2{2, 2}; }},
      {"Color",
       [](SceneObject& o, float t, Callback cb) {
         auto& a = o.AddComponent<ActionSpriteColor>();
         a.Play(ActionSpriteColor::ActionType::SINGLE, sw::Color::White(), {1, 0, 0, 0.5f}, t, false, std::move(cb));
         return a.IsAction();
       },
       [](SceneObject& o) { return o.GetComponent<sw::SpriteRenderer>()->color == sw::Color{1, 0, 0, 0.5f}; }},
      {"Jump",
       [](SceneObject& o, float t, Callback cb) {
         auto& a = o.AddComponent<ActionJump>();
         // The height of 5 must leave no trace: the object lands on the end point itself, not
         // above it.
         a.Play({0, 0}, {3, -2}, 5, t, std::move(cb));
         return a.IsAction();
       },
       [](SceneObject& o) { return o.LocalPosition() == sw::Vec2{3, -2}; }},
  };
}

class ActionDurationTest : public TweenFixture, public ::testing::WithParamInterface<std::tuple<InstantCase, float>> {};

// The checks run twice, right after Play and again after half a second, because a tween could
// finish correctly and still be stepped or restarted by a later frame.
TEST_P(ActionDurationTest, NoTimeFinishesAtOnceOnTheFinalValueCallingBackOnce) {
  const auto& [c, time] = GetParam();
  GameClock();
  SceneObject& o = MakeSprite();
  int calls = 0;
  // The callback counts through a reference, so a call made inside Play is already visible when
  // play returns.
  const bool running = c.play(o, time, [&calls] { ++calls; });
  EXPECT_FALSE(running);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(c.atFinalValue(o));
  Seconds(0.5f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(c.atFinalValue(o));
  EXPECT_TRUE(Finite(o, o.GetComponent<sw::SpriteRenderer>()->color));
}

// Seven tweens times three durations make 21 tests. Zero, negative and NaN are separate inputs
// because a check such as time <= 0 is false for NaN.
INSTANTIATE_TEST_SUITE_P(Tweens, ActionDurationTest,
                         ::testing::Combine(::testing::ValuesIn(Cases()),
                                            ::testing::Values(0.f, -1.f, std::numeric_limits<float>::quiet_NaN())),
                         [](const auto& info) {
                           // NaN is tested first: it compares false with t < 0 and would otherwise
                           // be named _Zero, clashing with the real zero case. Test names must be
                           // unique.
                           const float t = std::get<1>(info.param);
                           return std::get<0>(info.param).name +
                                  (std::isnan(t) ? "_NaN" : t < 0 ? "_Negative" : "_Zero");
                         });

// A plain TEST_F on a parameterized fixture has no parameter, so GetParam must not be called here
// or in the test below.
TEST_F(ActionDurationTest, AFlashWithNoShowOrWaitTimeKeepsAFiniteAlpha) {
  SceneObject& o = MakeSprite({0.2f, 0.4f, 0.6f, 1});
  auto& flash = o.AddComponent<ActionSpriteFlash>();
  // A count of -1 flashes without end, here with both phases zero long. The flash must neither
  // hang inside a frame nor compute an alpha from 0 / 0.
  flash.Play(-1, 1, 0, 0, 0);
  Frames(10);
  const sw::Color c = o.GetComponent<sw::SpriteRenderer>()->color;
  EXPECT_TRUE(Finite(o, c));
  EXPECT_EQ(c, (sw::Color{0.2f, 0.4f, 0.6f, 1}));
  // Unlike the endless flash, one with a count of 3 has an end, so with a NaN show time and a
  // negative wait it must be back at None within ten frames.
  flash.Play(3, 1, 0, std::numeric_limits<float>::quiet_NaN(), -1);
  Frames(10);
  EXPECT_EQ(flash.GetState(), ActionSpriteFlash::State::None);
  EXPECT_TRUE(Finite(o, o.GetComponent<sw::SpriteRenderer>()->color));
}

TEST_F(ActionDurationTest, NaNSettingsNeverReachTheObjectOrItsColour) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  SceneObject& o = MakeSprite();
  o.SetLocalPosition({2, 3});
  // NaN sits in different channels of the start and the end colour, so both ends of the
  // interpolation are covered.
  o.AddComponent<ActionSpriteColor>().Play(ActionSpriteColor::ActionType::SINGLE, {nan, 0, 0, nan}, {1, nan, 0, 1},
                                           1, true);
  auto& shake = o.AddComponent<ActionShake>();
  shake.shake_distance = nan;
  shake.Play();
  // Sampling every third frame catches the object both while the shake is still stepping and after
  // it is over, with the colour loop running throughout.
  for (int i = 0; i < 10; ++i) {
    Frames(3);
    EXPECT_TRUE(Finite(o, o.GetComponent<sw::SpriteRenderer>()->color));
    EXPECT_EQ(o.Position(), (sw::Vec2{2, 3}));  // a shake of no distance stays on its origin
  }
}

}  // namespace
}  // namespace fxtest
