/*
 * Checks an animation that swaps the sprite name of a SpriteRenderer at a fixed interval.
 * SetFrames supplies the names, interval and loop flag, and Play shows the first name at once and
 * then steps through the list. A list without names or an interval that isn't positive keeps Play
 * from starting, so neither the sprite nor the callback is touched.
 */
#include <string>
#include <vector>

#include "fx/ActionSpriteFrame.h"
#include "fx/TweenFixture.h"

namespace fxtest {
namespace {

class ActionSpriteFrameTest : public TweenFixture {
 protected:
  // The sprite shown after each of `steps` intervals of 0.1 s.
  std::vector<std::string> Watch(sw::SceneObject& o, int steps) {
    // The sprite is recorded before any frame runs, so the result has steps + 1 entries and the
    // first one shows what Play did itself.
    std::vector<std::string> shown{o.GetComponent<sw::SpriteRenderer>()->sprite};
    for (int i = 0; i < steps; ++i) {
      // Six frames of 1/60 s make the 0.1 s interval the tests use.
      Frames(6);
      shown.push_back(o.GetComponent<sw::SpriteRenderer>()->sprite);
    }
    return shown;
  }
};

TEST_F(ActionSpriteFrameTest, ALoopStartsAgainAtTheFirstFrameAndCallsBackEachPass) {
  GameClock().Pause();  // frames run on the engine clock, through a game pause
  sw::SceneObject& o = MakeSprite();
  auto& frames = o.AddComponent<ActionSpriteFrame>();
  frames.SetFrames({"Coin0", "Coin1", "Coin2"}, 0.1f, true);
  int passes = 0;
  frames.Play([&passes] { ++passes; });
  // Seven steps through three sprites wrap to Coin0 twice, which matches the two passes counted.
  EXPECT_EQ(Watch(o, 7), (std::vector<std::string>{"Coin0", "Coin1", "Coin2", "Coin0", "Coin1", "Coin2", "Coin0",
                                                   "Coin1"}));
  EXPECT_EQ(passes, 2);
  EXPECT_TRUE(frames.IsPlaying());
}

TEST_F(ActionSpriteFrameTest, WithoutLoopItStopsOnTheLastFrameCallingBackOnce) {
  sw::SceneObject& o = MakeSprite();
  auto& frames = o.AddComponent<ActionSpriteFrame>();
  frames.SetFrames({"Boom0", "Boom1"}, 0.1f, false);
  int done = 0;
  frames.Play([&done] { ++done; });
  EXPECT_EQ(Watch(o, 4), (std::vector<std::string>{"Boom0", "Boom1", "Boom1", "Boom1", "Boom1"}));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(frames.IsPlaying());
}

TEST_F(ActionSpriteFrameTest, AnEmptyListOrNoIntervalDoesNothing) {
  sw::SceneObject& o = MakeSprite();
  o.GetComponent<sw::SpriteRenderer>()->sprite = "Still";
  auto& frames = o.AddComponent<ActionSpriteFrame>();
  int calls = 0;
  for (float interval : {0.1f, 0.f, -1.f}) {
    // The valid interval gets the empty list and the two invalid ones get real names, so each
    // round has exactly one reason not to play.
    frames.SetFrames(interval > 0 ? std::vector<std::string>{} : std::vector<std::string>{"A", "B"}, interval, true);
    frames.Play([&calls] { ++calls; });
    EXPECT_FALSE(frames.IsPlaying());
    Frames(12);
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(o.GetComponent<sw::SpriteRenderer>()->sprite, "Still");
  EXPECT_TRUE(log_.Warned("ActionSpriteFrame", "interval"));
}

}  // namespace
}  // namespace fxtest
