#include <vector>

#include "fx/ActionSpriteFlash.h"
#include "fx/TweenFixture.h"

namespace fxtest {
namespace {

using State = ActionSpriteFlash::State;

class ActionSpriteFlashTest : public TweenFixture {};

TEST_F(ActionSpriteFlashTest, BlinksTheAlphaCountTimesAndRestoresTheColour) {
  GameClock();
  const sw::Color tint{0.2f, 0.4f, 0.6f, 1};
  sw::SceneObject& o = MakeSprite(tint);
  auto& flash = o.AddComponent<ActionSpriteFlash>();
  auto* renderer = o.GetComponent<sw::SpriteRenderer>();
  flash.Play(2, 1, 0, 0.2f, 0.1f);

  // Sample every frame: the alpha dips to 0 half way through each show and rests at 1 in between.
  std::vector<float> alpha;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    alpha.push_back(renderer->color.a);
    EXPECT_EQ(renderer->color.r, tint.r);
    EXPECT_EQ(renderer->color.g, tint.g);
    EXPECT_EQ(renderer->color.b, tint.b);
  }
  EXPECT_NEAR(alpha[5], 0, 0.01f);   // 0.1 s: the bottom of the first blink
  EXPECT_EQ(alpha[13], 1);           // 0.23 s: waiting
  EXPECT_NEAR(alpha[23], 0, 0.1f);    // 0.4 s: the bottom of the second blink
  EXPECT_EQ(alpha[33], 1);           // 0.57 s: the last wait
  EXPECT_EQ(flash.GetState(), State::None);
  EXPECT_EQ(renderer->color, tint);
}

TEST_F(ActionSpriteFlashTest, StopEndsAnEndlessFlashOnTheStartAlpha) {
  sw::SceneObject& o = MakeSprite({1, 0, 0, 1});
  auto& flash = o.AddComponent<ActionSpriteFlash>();
  flash.Play(-1, 0.8f, 0.1f, 0.2f, 0.05f);
  Seconds(3);
  EXPECT_NE(flash.GetState(), State::None);  // still going after many blinks
  Seconds(0.05f);
  flash.Stop();
  EXPECT_EQ(flash.GetState(), State::None);
  EXPECT_EQ(o.GetComponent<sw::SpriteRenderer>()->color, (sw::Color{1, 0, 0, 0.8f}));
  Seconds(1);
  EXPECT_EQ(o.GetComponent<sw::SpriteRenderer>()->color, (sw::Color{1, 0, 0, 0.8f}));

  // SetState jumps straight to a phase.
  flash.SetState(State::Wait);
  Seconds(0.1f);
  EXPECT_EQ(flash.GetState(), State::Show);
}

}  // namespace
}  // namespace fxtest
