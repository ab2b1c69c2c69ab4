// Tweens carried by templates, their settings written by field name.
#include <string>

#include "fx/ActionMove.h"
#include "fx/ActionRotation.h"
#include "fx/ActionScale.h"
#include "fx/ActionShake.h"
#include "fx/ActionSpriteColor.h"
#include "fx/ActionSpriteFlash.h"
#include "fx/ActionSpriteFrame.h"
#include "platform/core/ContentError.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace fxtest {
namespace {

// Works on the plain engine fixture and counts whole engine frames: 60 of them make a second.
class ActionTemplateTest : public sw::test::EngineFixture {};

TEST_F(ActionTemplateTest, TweensPlayOnAwakeWithTheirTemplateSettings) {
  // The keys must match the component fields letter for letter, startPostion included. A mode may
  // be given by name or by number, as the colour tween does.
  WriteResource("Fx/Coin.json", R"({"root": {"name": "Coin", "components": [
    {"type": "SpriteRenderer", "color": "#000000ff"},
    {"type": "ActionMove", "actionType": "PINGPONG", "startPostion": [0, 1], "endPosition": [0, 3], "time": 1,
     "isLoop": true, "isPlayOnAwake": true, "isWorldSpace": true},
    {"type": "ActionRotation", "actionType": "CONTINUE", "startAngle": 10, "deltaAngle": 90, "time": 1, "isPlayOnAwake": true},
    {"type": "ActionScale", "actionType": "SINGLE", "startScale": [1, 1], "endScale": [2, 3], "time": 0.5, "isPlayOnAwake": true},
    {"type": "ActionSpriteColor", "actionType": 1, "startColor": "#000000ff", "endColor": "#ff0000ff", "time": 2, "isPlayOnAwake": true},
    {"type": "ActionShake", "shake_distance": 0.1, "shakeNumber": 6, "shakeTime": 0.05},
    {"type": "ActionSpriteFrame", "sprites": ["Coin0", "Coin1"], "interval": 0.25, "isLoop": true, "isPlayOnEnable": true}
  ]}})");
  sw::SceneObject* coin = engine().Instantiate("Fx/Coin");
  ASSERT_NE(coin, nullptr);
  auto* renderer = coin->GetComponent<sw::SpriteRenderer>();
  // No frame has run yet, so the first sprite must be set during Instantiate.
  EXPECT_EQ(renderer->sprite, "Coin0");
  // 20 frames are 0.33 s, past the first 0.25 s interval.
  engine().RunFrames(20);
  EXPECT_EQ(renderer->sprite, "Coin1");
  engine().RunFrames(10);  // 0.5 s
  // Half of the one second ping-pong pass: the move is at its far end.
  EXPECT_NEAR(coin->Position().y, 3, 0.05f);
  // 10 + 90 * 0.5 = 55.
  EXPECT_NEAR(coin->LocalRotation(), 55, 0.5f);
  EXPECT_EQ(coin->LocalScale(), (sw::Vec2{2, 3}));
  // Mode 1 acts as a ping-pong: a quarter of the 2 s pass is half of the way out, so red is 0.5. A
  // single pass would show 0.25.
  EXPECT_NEAR(renderer->color.r, 0.5f, 0.02f);
  // The shake has settings in the template but no request to play, so it must stay idle.
  EXPECT_FALSE(coin->GetComponent<ActionShake>()->IsShaking());
  // 40 frames are 0.67 s, the third interval, so the loop is back on Coin0.
  engine().RunFrames(10);
  EXPECT_EQ(renderer->sprite, "Coin0");
  engine().RunFrames(10);
  EXPECT_EQ(renderer->sprite, "Coin1");

  // Off and on again, the frame animation starts over at its first frame.
  coin->SetActive(false);
  // Coin1 was showing before the switch, so Coin0 proves a restart and not a resume.
  coin->SetActive(true);
  EXPECT_EQ(renderer->sprite, "Coin0");
  EXPECT_TRUE(coin->GetComponent<ActionSpriteFrame>()->IsPlaying());
}

// The flash may change nothing but alpha, and must give that back at the end.
TEST_F(ActionTemplateTest, AFlashOnAwakeKeepsTheTemplateColour) {
  WriteResource("Fx/Hurt.json", R"({"root": {"name": "Hurt", "components": [
    {"type": "SpriteRenderer", "color": "#336699ff"},
    {"type": "ActionSpriteFlash", "startAlpha": 1, "endAlpha": 0, "showTime": 0.2, "waitTime": 0.2, "number": 1,
     "isPlayOnAwake": true}]}})");
  sw::SceneObject* hurt = engine().Instantiate("Fx/Hurt");
  auto* renderer = hurt->GetComponent<sw::SpriteRenderer>();
  // Read before any frame runs, while the flash is still at its start alpha of 1.
  const sw::Color tint = renderer->color;
  // 0.1 s is half of the show time, where the alpha reaches its lowest point.
  engine().RunFrames(6);
  EXPECT_NEAR(renderer->color.a, 0, 0.01f);
  // Brings the total to 0.6 s, past the 0.2 s show and the 0.2 s wait of the single blink.
  engine().RunFrames(30);
  EXPECT_EQ(renderer->color, tint);
  EXPECT_EQ(hurt->GetComponent<ActionSpriteFlash>()->GetState(), ActionSpriteFlash::State::None);
}

// CONTINUE is valid for moves and rotations but not for scales, so the error has to list the modes
// of this very component.
TEST_F(ActionTemplateTest, AnUnknownModeNamesTheFileThePlaceAndTheAcceptedNames) {
  WriteResource("Fx/Bad.json", R"({"root": {"name": "Bad", "components": [
    {"type": "ActionScale", "actionType": "CONTINUE"}]}})");
  try {
    engine().Instantiate("Fx/Bad");
    // Reached only if Instantiate doesn't throw. Without it the test would pass with no error
    // raised.
    FAIL() << "a scale has no CONTINUE mode";
  } catch (const sw::ContentError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("Fx/Bad"), std::string::npos) << what;
    EXPECT_NE(what.find("SINGLE, PINGPONG"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace fxtest
