/*
 * Checks the pause state, its posts and the scaled time values of GUserTime. Frames are run one at
 * a time on the fixture's engine, and the deltas are compared with the engine clock.
 */
#include "UserDataFixture.h"

namespace udtest {
namespace {

class GUserTimeTest : public UserDataFixture {};

TEST_F(GUserTimeTest, PausePostsEveryTimeResumePostsOnlyWhenPaused) {
  GUserTime& time = Start().DTime();
  EventTap& posts = Tap(sw::GEventKey::USER_TIME_SCALE);
  time.Resume();
  EXPECT_EQ(posts.args.size(), 0u);
  time.Pause();
  time.Pause();
  EXPECT_EQ(posts.args.size(), 2u);
  // Pauses do not nest: the first Resume() ends both pauses and posts, the second finds nothing to
  // end.
  time.Resume();
  time.Resume();
  EXPECT_EQ(posts.args.size(), 3u);
  EXPECT_FALSE(time.IsPause);
}

TEST_F(GUserTimeTest, GameDeltasStopWhileThePauseLasts) {
  GUserTime& time = Start().DTime();
  engine_->RunFrames(1);
  EXPECT_FLOAT_EQ(time.TimeDelta(), engine_->GetClock().deltaTime);
  EXPECT_FLOAT_EQ(time.FixedTimeDelta(), 1.0f / 60);
  EXPECT_FLOAT_EQ(time.TimeInterval(2), 2);

  time.Pause();
  for (int i = 0; i < 5; ++i) {
    engine_->RunFrames(1);
    EXPECT_EQ(time.TimeDelta(), 0);
    EXPECT_EQ(time.FixedTimeDelta(), 0);
  }
  EXPECT_EQ(time.CurrentTimeScale(), 0);
  EXPECT_FLOAT_EQ(time.TimeInterval(2), 2) << "unchanged while the scale is 0";

  time.Resume();
  time.TimeScale = 2;
  engine_->RunFrames(1);
  EXPECT_FLOAT_EQ(time.TimeDelta(), 2 * engine_->GetClock().deltaTime);
  // The interval is divided by the scale: 2 / 2 = 1, against 2 / 1 = 2 above.
  EXPECT_FLOAT_EQ(time.TimeInterval(2), 1);
}

}  // namespace
}  // namespace udtest
