/*
 * Drives the joystick with touches and keys through a whole engine, then checks what it posts on
 * the event bus, where its base and knob stand, and how the tip and the test mover follow it. The
 * fixture builds the stick, starts a recorder listening and runs two frames, so the stick is
 * measured before the first touch. Each input helper pushes one event and runs one frame, so the
 * results can be read as soon as it returns. Posts pile up in the recorder until a test clears it.
 * Tests that depend on the snapping angle set the direction count first, which also starts the
 * player data.
 */
#include "ui/ZKJoyStick.h"

#include <cmath>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "ui/JoyTip.h"
#include "ui/TestJoyStick.h"
#include "ui/UIBackKey.h"

namespace uitest {
namespace {

using sw::Vec2;

// What the stick posts, in order: "begin", "end", and each direction as "(x, y)".
struct JoyRecorder : sw::ZKEventHandle {
  std::vector<std::string> posts;
  // The unrounded values, for comparisons with a tolerance; posts keeps the order of events, with
  // directions rounded to three decimals.
  std::vector<Vec2> directions;

  void Listen() {
    auto& bus = sw::GEventManager::Instance();
    bus.AddAction(ZKJoyStick::M_JOY_BEGIN, sw::ZKAction(this, &JoyRecorder::OnBegin));
    bus.AddAction(ZKJoyStick::M_JOY_END, sw::ZKAction(this, &JoyRecorder::OnEnd));
    bus.AddAction(ZKJoyStick::M_JOY_DIRECTION, sw::ZKAction(this, &JoyRecorder::OnDirection));
  }
  void OnBegin() { posts.push_back("begin"); }
  void OnEnd() { posts.push_back("end"); }
  void OnDirection(const sw::ZKEventArg& arg) {
    const Vec2 d = arg.As<Vec2>();
    directions.push_back(d);
    char text[48];
    // Adding 0.0f turns a negative zero into a positive one, which would otherwise print as -0.000
    // and fail the exact string comparisons.
    std::snprintf(text, sizeof text, "(%.3f, %.3f)", d.x + 0.0f, d.y + 0.0f);
    posts.push_back(text);
  }
  void Clear() {
    posts.clear();
    directions.clear();
  }
};

// A stick on a 1000 x 800 touch area at the centre of the design screen (canvas scale 1, so a
// local point (x, y) is the screen point (540 + x, 960 - y)), its base 200 wide (radius 100)
// resting at the area's centre.
class ZKJoyStickTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    engine().AddSystem<UIBackKey>();
    sw::UiRect& area = Rect("TouchArea", nullptr, {1000, 800});
    area.Object().AddComponent<sw::UiPointerCatcher>();
    base_ = &Rect("Base", &area.Object(), {200, 200});
    knob_ = &Rect("Knob", &area.Object(), {80, 80});
    stick_ = &area.Object().AddComponent<ZKJoyStick>();
    stick_->joyParent = &area;
    stick_->joyButtom = base_;
    stick_->joy = knob_;
    recorder_.Listen();
    // The rectangles are handed over after the component was added, so the stick gets two frames
    // to measure them; the assertion stops the test if it has not.
    Frames(2);
    ASSERT_TRUE(stick_->IsMeasured());
  }

  static Vec2 Screen(Vec2 local) { return {540 + local.x, 960 - local.y}; }
  // Degrees run counter-clockwise from the right, so 90 is straight up. The default radius lies on
  // the base's rim, and a radius of 1 gives the unit direction that the stick should post.
  static Vec2 AtAngle(float degrees, float radius = 100) {
    const float a = degrees * sw::kDegToRad;
    return {radius * std::cos(a), radius * std::sin(a)};
  }
  void Pointer(sw::PointerPhase phase, Vec2 local, int id = 0) {
    engine().Input().Push(sw::PointerEvent{phase, Screen(local), id});
    Frames(1);
  }
  void Down(Vec2 local, int id = 0) { Pointer(sw::PointerPhase::Down, local, id); }
  void Move(Vec2 local, int id = 0) { Pointer(sw::PointerPhase::Move, local, id); }
  void Up(Vec2 local, int id = 0) { Pointer(sw::PointerPhase::Up, local, id); }
  void Key(const char* name, bool down) {
    engine().Input().Push(sw::KeyEvent{down, name});
    Frames(1);
  }
  void Directions(int count) {
    StartData().DCommon().SetJoyStickDirection(count);
    Frames(1);
  }

  // Posted directions are zero or of length 1, so (99, 99) matches no expectation and a missing
  // post fails the check.
  Vec2 Last() const { return recorder_.directions.empty() ? Vec2{99, 99} : recorder_.directions.back(); }
  bool Shown() const { return base_->Object().ActiveSelf() && knob_->Object().ActiveSelf(); }

  sw::UiRect* base_ = nullptr;
  sw::UiRect* knob_ = nullptr;
  ZKJoyStick* stick_ = nullptr;
  JoyRecorder recorder_;
};

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

TEST_F(ZKJoyStickTest, BeforeThePlayerDataTheStickAutoHidesAndSnapsToWholeDegrees) {
  // A fixed base stays at the area's centre, so the press alone gives a direction. A floating base
  // would move under the finger and post zero.
  stick_->isFixedJoy = true;
  EXPECT_FLOAT_EQ(stick_->LockAngleStep(), 1);
  EXPECT_TRUE(stick_->isAutoHide);
  EXPECT_FALSE(Shown());
  Down(AtAngle(10.4f));
  EXPECT_TRUE(Shown());
  ExpectNear(Last(), AtAngle(10, 1), "10.4 degrees snaps to 10");
  Up(AtAngle(10.4f));
  EXPECT_FALSE(Shown());

  // Ready: the stored defaults, 16 directions (22.5 degrees, not 360 / 16 in integers) and shown.
  StartData();
  Frames(1);
  EXPECT_FLOAT_EQ(stick_->LockAngleStep(), 22.5f);
  EXPECT_FALSE(stick_->isAutoHide);
  EXPECT_TRUE(Shown());
}

TEST_F(ZKJoyStickTest, EightDirectionsRoundHalvesToTheEvenMultiple) {
  Directions(8);
  ASSERT_FLOAT_EQ(stick_->LockAngleStep(), 45);
  stick_->isFixedJoy = true;
  struct Case {
    float degrees;
    Vec2 expected;
  };
  // The angle is divided by 45 and rounded, with halves going to the even number: 22.5 gives 0.5,
  // so 0 and right; 67.5 gives 1.5, so 2 and up; 112.5 gives 2.5, so 2 and up again. Rounding
  // halves upward would turn 22.5 into 45 degrees and 112.5 into 135.
  const Case cases[] = {{22.5f, {1, 0}},  {67.5f, {0, 1}},      {-90, {0, -1}},        {157.5f, {-1, 0}},
                        {-22.5f, {1, 0}}, {112.5f, {0, 1}},     {30, AtAngle(45, 1)}, {180, {-1, 0}},
                        {-135, AtAngle(-135, 1)}};
  for (const Case& c : cases) {
    // A radius of 60 is well outside the dead zone, so the direction is not zeroed.
    Down(AtAngle(c.degrees, 60));
    ExpectNear(Last(), c.expected, "touch toward " + std::to_string(c.degrees));
    Up(AtAngle(c.degrees, 60));
  }
}

TEST_F(ZKJoyStickTest, TheStoredDirectionCountSetsTheLockAngle) {
  GUserData& data = StartData();
  Frames(1);
  // The step is 360 divided by the count, as in 360 / 8 = 45. Zero and negative counts give no
  // usable step and fall back to that of 16 directions.
  const std::pair<int, float> cases[] = {{360, 1}, {16, 22.5f}, {8, 45}, {0, 22.5f}, {-4, 22.5f}};
  for (auto [count, step] : cases) {
    data.DCommon().Data.JoyStickDirection = count;
    // The count is written straight into the data and the event posted by hand. The stick takes
    // the new step during the post, with no frame in between.
    sw::GEventManager::Instance().PostEvent(sw::GEventKey::JOYSTICK_DIRECTION);
    EXPECT_FLOAT_EQ(stick_->LockAngleStep(), step) << count << " directions";
  }
  data.DCommon().SetJoyStickHide(true);
  EXPECT_TRUE(stick_->isAutoHide);
  EXPECT_FALSE(Shown());
}

TEST_F(ZKJoyStickTest, TheDeadZonePostsZeroWhileTheKnobStillMoves) {
  Directions(360);
  Down({0, 0});
  Move({6, 7});  // 9.2 of a 100 radius: inside the tenth
  EXPECT_EQ(Last(), Vec2{});
  ExpectNear(stick_->JoyPosition(), {6, 7}, "knob");
  Move({60, 80});
  ExpectNear(Last(), AtAngle(53, 1), "53.13 degrees, outside the dead zone, snaps to 53");
  // The touch is 1000 from the centre, so the knob is cut back to the radius along the same line:
  // (600, 800) / 1000 * 100 = (60, 80).
  Move({600, 800});
  ExpectNear(stick_->JoyPosition(), {60, 80}, "the knob stays on the base's rim");
}

TEST_F(ZKJoyStickTest, AFloatingBaseIsClampedIntoTheAreaAndTheKnobMeasuresFromIt) {
  Directions(16);
  // The limits are half the area less the base's radius, 500 - 100 and 400 - 100, so the base
  // stops at (400, -300), short of the finger.
  Down({480, -390});  // near the bottom-right corner; the base may go 400 x 300 from the centre
  ExpectNear(stick_->JoyBottomPosition(), {400, -300}, "base");
  ExpectNear(stick_->joyCenter, {400, -300}, "centre");
  // (80, -90) from the base: -48.4 degrees, snapped to -45.
  ExpectNear(Last(), AtAngle(-45, 1), "direction");
  const Vec2 u = Vec2{80, -90}.Normalized();
  // The offset (80, -90) is about 120 long, more than the radius of 100, so the knob sits on the
  // rim. It follows the true angle of -48.4 degrees; only the posted direction is snapped.
  ExpectNear(stick_->JoyPosition(), Vec2{400, -300} + u * 100, "knob on the rim");
  Up({480, -390});
  ExpectNear(stick_->JoyBottomPosition(), {}, "back to its place");
  ExpectNear(stick_->JoyPosition(), {}, "knob back");
}

TEST_F(ZKJoyStickTest, ReleaseEndsWithAZeroDirectionBeforeTheEnd) {
  Directions(8);
  Down({0, 0});
  Move({0, 90});
  Move({90, 0});
  Up({90, 0});
  // The press puts the base under the finger, hence the first zero. The zero before "end" lets a
  // listener that follows only directions come to rest.
  EXPECT_EQ(recorder_.posts, (std::vector<std::string>{"begin", "(0.000, 0.000)", "(0.000, 1.000)", "(1.000, 0.000)",
                                                       "(0.000, 0.000)", "end"}));
  EXPECT_EQ(stick_->joyDirection, Vec2{});
  EXPECT_FALSE(stick_->IsTouched());
}

TEST_F(ZKJoyStickTest, ASecondFingerNeitherMovesNorEndsTheStick) {
  Directions(8);
  Down({0, 0}, -3);  // touch ids are any number
  Move({0, 90}, -3);
  // Dropped here so that whatever is recorded next could only come from the second finger.
  recorder_.Clear();
  Down({-300, 200}, 2);
  Move({-300, 100}, 2);
  Up({-300, 100}, 2);
  EXPECT_TRUE(recorder_.posts.empty());
  ExpectNear(stick_->JoyBottomPosition(), {}, "the base stays under the first finger");
  ExpectNear(stick_->JoyPosition(), {0, 90}, "the knob too");
  Move({90, 0}, -3);
  Up({90, 0}, -3);
  EXPECT_EQ(recorder_.posts, (std::vector<std::string>{"(1.000, 0.000)", "(0.000, 0.000)", "end"}));
  // The next touch is anyone's.
  Down({0, -90}, 2);
  // The base jumps to the touch, which shows that finger 2 is now accepted as the one holding the
  // stick.
  ExpectNear(stick_->JoyBottomPosition(), {0, -90}, "second finger, now first");
}

TEST_F(ZKJoyStickTest, ResetEndsTheTouchWithoutAnEnd) {
  Directions(8);
  Down({0, 0});
  Move({90, 0});
  recorder_.Clear();
  sw::GEventManager::Instance().PostEvent(ZKJoyStick::M_JOY_RESET);
  // A reset posts the zero direction but no "end", so a listener that waits for the end of a touch
  // hears nothing.
  EXPECT_EQ(recorder_.posts, (std::vector<std::string>{"(0.000, 0.000)"}));
  // The finger is still down as far as the input goes; its move and release must not revive the
  // touch.
  Move({0, 90});
  Up({0, 90});
  EXPECT_EQ(recorder_.posts.size(), 1u) << "the reset touch is over";
}

TEST_F(ZKJoyStickTest, KeysPushTheStickToItsRimWithTheSameEvents) {
  Directions(8);
  Key("Up", true);
  EXPECT_EQ(recorder_.posts, (std::vector<std::string>{"begin", "(0.000, 1.000)"}));
  ExpectNear(stick_->JoyPosition(), {0, 100}, "knob at the rim");
  Key("d", true);  // a diagonal from two keys, any case
  ExpectNear(Last(), AtAngle(45, 1), "diagonal");
  // Up and d are held as well. Left cancels d, which leaves x at 0 and the stick straight up;
  // letting Left go brings the diagonal back.
  Key("Left", true);  // left and right cancel
  ExpectNear(Last(), {0, 1}, "left against right");
  Key("Left", false);
  recorder_.Clear();
  Frames(3);
  EXPECT_TRUE(recorder_.posts.empty()) << "held keys post only changes";
  Key("Up", false);
  ExpectNear(Last(), {1, 0}, "right alone");
  Key("d", false);
  // Letting go of the last key ends the hold as a finger does, with a zero direction and then
  // "end".
  EXPECT_EQ(recorder_.posts, (std::vector<std::string>{"(1.000, 0.000)", "(0.000, 0.000)", "end"}));
  Key("Escape", true);
  EXPECT_FALSE(stick_->IsTouched());
}

TEST_F(ZKJoyStickTest, APointerWinsOverTheKeysWhileItIsDown) {
  Directions(8);
  Key("Right", true);
  recorder_.Clear();
  Down({0, 0});
  Move({0, -90});
  Key("W", true);  // ignored while the finger holds the stick
  // The finger first closes the hold begun by the key, with a zero and "end", and then begins its
  // own. The W press leaves no post.
  EXPECT_EQ(recorder_.posts,
            (std::vector<std::string>{"(0.000, 0.000)", "end", "begin", "(0.000, 0.000)", "(0.000, -1.000)"}));
  recorder_.Clear();
  Up({0, -90});
  Frames(1);
  // The keys still held take over again.
  EXPECT_EQ(recorder_.posts, (std::vector<std::string>{"(0.000, 0.000)", "end", "begin", "(0.707, 0.707)"}));
}

TEST_F(ZKJoyStickTest, TheTipTurnsWithTheStickAndShowsWhileHeld) {
  sw::SceneObject& holder = engine().CreateObject("Tip");
  // Kept inactive until the fields are set, so the tip is first switched on with its axis and both
  // objects in place.
  holder.SetActive(false);
  sw::SceneObject& turned = engine().CreateObject("Turned", &holder);
  sw::SceneObject& arrow = engine().CreateObject("Arrow", &turned);
  JoyTip& tip = holder.AddComponent<JoyTip>();
  tip.tipAxix = JoyTipAxis::Z;
  tip.tipButtom = &turned;
  tip.tipDirection = &arrow;
  holder.SetActive(true);
  EXPECT_FALSE(arrow.ActiveSelf());
  Directions(360);
  Down({0, 0});
  EXPECT_TRUE(arrow.ActiveSelf());
  Move({0, 90});
  EXPECT_NEAR(turned.LocalRotation(), 90, 1e-3);
  Move({-60, -60});
  // The direction points down and to the left, which is -135 degrees in the range from -180 to
  // 180, not 225.
  EXPECT_NEAR(turned.LocalRotation(), -135, 1e-3);
  Up({-60, -60});
  EXPECT_FALSE(arrow.ActiveSelf());
  EXPECT_NEAR(turned.LocalRotation(), -135, 1e-3) << "the final (0, 0) leaves it pointing";

  // About X the flat tip foreshortens its height; the turn about Z stays.
  tip.tipAxix = JoyTipAxis::X;
  Down({0, 0});
  Move(AtAngle(60, 90));
  // A turn of 60 degrees about X shrinks the height to cos 60 = 0.5 and leaves the width alone.
  // The -135 below is still the turn left by the Z axis.
  EXPECT_NEAR(turned.LocalScale().y, 0.5f, 1e-3);
  EXPECT_NEAR(turned.LocalScale().x, 1, 1e-6);
  EXPECT_NEAR(turned.LocalRotation(), -135, 1e-3);
  EXPECT_NEAR(tip.Angles().x, 60, 1e-3);
}

TEST_F(ZKJoyStickTest, TheTestMoverDrivesABodyAtItsSpeed) {
  engine().AddSystem<sw::PhysicsWorld>();
  sw::SceneObject& mover = engine().CreateObject("Mover");
  auto& body = mover.AddComponent<sw::Rigidbody>();
  // Without gravity, the stick's direction is the only thing that moves the body.
  body.SetGravityScale(0);
  mover.AddComponent<sw::CircleCollider>();
  auto& test = mover.AddComponent<TestJoyStick>();
  test.speed = 3;
  Directions(8);
  Key("Right", true);
  Key("Up", true);
  // Taken once both keys are down, so the frame that moved right alone is not counted.
  const Vec2 start = body.Position();
  Frames(60);
  const Vec2 moved = body.Position() - start;
  // Sixty frames make one second. The diagonal has length 1, so a speed of 3 gives 3 * 0.7071,
  // about 2.12, on each axis.
  EXPECT_NEAR(moved.x, 3 * 0.7071f, 0.1f);
  EXPECT_NEAR(moved.y, 3 * 0.7071f, 0.1f);
  Key("Right", false);
  Key("Up", false);
  ExpectNear(body.Velocity(), {}, "released");
}

TEST_F(ZKJoyStickTest, AStickSwitchedOffMidTouchEndsAndForgetsItsKeys) {
  Directions(8);
  Key("Left", true);
  recorder_.Clear();
  stick_->Object().SetActive(false);
  // No frame has run since the switch-off, so both posts are made during the deactivation itself.
  EXPECT_EQ(recorder_.posts, (std::vector<std::string>{"(0.000, 0.000)", "end"}));
  stick_->Object().SetActive(true);
  Frames(2);
  EXPECT_EQ(recorder_.posts.size(), 2u) << "a key held through the switch is pressed again to count";
  Key("Left", false);
  Key("Left", true);
  ExpectNear(Last(), {-1, 0}, "pressed again");
}

TEST_F(ZKJoyStickTest, OnAWorldCanvasTheGivenCameraMapsTheTouch) {
  engine().CreateObject("MainCamera").AddComponent<sw::Camera>();
  // A second camera that sees the canvas elsewhere on screen, twice as large.
  sw::SceneObject& eye = engine().CreateObject("UICamera");
  eye.SetLocalPosition({1, 2});
  sw::Camera& camera = eye.AddComponent<sw::Camera>();
  camera.depth = 1;
  camera.size = 4.8f;
  sw::SceneObject& world = engine().CreateObject("WorldCanvas");
  // Built while inactive, so the stick first becomes active with its rectangles and camera already
  // set.
  world.SetActive(false);
  world.AddComponent<sw::UiRect>().SetSizeDelta({400, 400});
  world.AddComponent<sw::Canvas>().mode = sw::CanvasMode::World;
  world.SetLocalPosition({2, 1});  // world units: 200 x 100 design pixels right of and above the centre
  sw::UiRect& area = Rect("WorldArea", &world, {400, 400});
  sw::UiRect& base = Rect("WorldBase", &area.Object(), {100, 100});
  ZKJoyStick& stick = area.Object().AddComponent<ZKJoyStick>();
  stick.joyParent = &area;
  stick.joyButtom = &base;
  stick.cameraUI = &camera;
  world.SetActive(true);
  // The point lies (0.5, -0.3) world units from the canvas at (2, 1), and with 100 design pixels
  // to a unit that is (50, -30). The same camera maps out and back, so its offset and size cancel;
  // mapping back through the main camera would give another point.
  const Vec2 local = stick.ScreenPoint2Local(camera.WorldToScreen({2.5f, 0.7f}));
  ExpectNear(local, {50, -30}, "world point in the area");
}

TEST_F(ZKJoyStickTest, KeysStartNothingWhileAScreenCoversTheStick) {
  Directions(8);
  sw::UiRect& cover = sw::UiRect::Create("Screen");
  // The order of 50 puts this canvas above the one with the stick, and its catcher fills the role
  // of a covering screen.
  cover.Object().AddComponent<sw::Canvas>().sortingOrder = 50;
  cover.Object().AddComponent<sw::UiPointerCatcher>();
  Frames(1);
  recorder_.Clear();
  Key("Up", true);
  Frames(2);
  EXPECT_TRUE(recorder_.posts.empty());
  cover.Object().SetActive(false);
  Frames(1);
  // The key was never let go, and it counts as soon as the cover is gone. This differs from
  // switching the stick off, after which a held key has to be pressed again.
  EXPECT_EQ(recorder_.posts, (std::vector<std::string>{"begin", "(0.000, 1.000)"})) << "the held key, once uncovered";
}

}  // namespace
}  // namespace uitest
