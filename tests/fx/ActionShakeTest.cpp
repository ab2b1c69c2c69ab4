#include "fx/ActionShake.h"
#include "fx/TweenFixture.h"

namespace fxtest {
namespace {

class ActionShakeTest : public TweenFixture {};

// Runs frames until the shake is over (or a second has passed) and returns the frames it took.
int FramesUntilStill(sw::Engine& engine, ActionShake& shake) {
  int frames = 0;
  while (shake.IsShaking() && frames < 60) {
    engine.RunFrames(1);
    ++frames;
  }
  return frames;
}

TEST_F(ActionShakeTest, OffsetsAroundTheOriginInRealTimeAndEndsOnIt) {
  GameClock().Pause();  // a shake runs on the engine clock, through a game pause
  sw::SceneObject& parent = Make("Rig");
  parent.SetLocalPosition({1, 1});
  sw::SceneObject& camera = Make("Camera", &parent);
  camera.SetLocalPosition({2, 3});
  auto& shake = camera.AddComponent<ActionShake>();
  shake.shake_distance = 0.5f;

  shake.Play();
  // The first step is at once: an offset of at most the distance.
  EXPECT_TRUE(shake.IsShaking());
  const float first = sw::Vec2::Distance(camera.Position(), {3, 4});
  EXPECT_GT(first, 0);
  EXPECT_LE(first, 0.5f + 1e-5f);

  // Three offsets 0.033 s apart, the origin on the fourth step (about 0.1 s, six frames).
  const int frames = FramesUntilStill(engine(), shake);
  EXPECT_GE(frames, 5);
  EXPECT_LE(frames, 7);
  EXPECT_EQ(camera.Position(), (sw::Vec2{3, 4}));
  Frames(10);
  EXPECT_EQ(camera.Position(), (sw::Vec2{3, 4}));
}

TEST_F(ActionShakeTest, PlayDuringAShakeIsIgnored) {
  sw::SceneObject& camera = Make("Camera");
  auto& shake = camera.AddComponent<ActionShake>();
  shake.Play();
  const sw::Vec2 first = camera.Position();
  Frames(2);
  shake.Play();  // neither a new origin nor a longer shake
  EXPECT_LE(FramesUntilStill(engine(), shake), 5);
  EXPECT_EQ(camera.Position(), (sw::Vec2{0, 0}));
  EXPECT_NE(first, (sw::Vec2{0, 0}));

  // Once over, it plays again.
  shake.Play();
  EXPECT_TRUE(shake.IsShaking());
}

TEST_F(ActionShakeTest, SwitchedOffMidShakeItReturnsAndCanPlayAgain) {
  sw::SceneObject& camera = Make("Camera");
  camera.SetLocalPosition({5, 5});
  auto& shake = camera.AddComponent<ActionShake>();
  shake.shakeNumber = 100;
  shake.Play();
  Frames(3);
  camera.SetActive(false);
  EXPECT_EQ(camera.Position(), (sw::Vec2{5, 5}));
  EXPECT_FALSE(shake.IsShaking());
  camera.SetActive(true);
  Frames(5);
  EXPECT_EQ(camera.Position(), (sw::Vec2{5, 5}));
  shake.Play();
  EXPECT_TRUE(shake.IsShaking());
}

}  // namespace
}  // namespace fxtest
