// The effects that run on game time stop while the game is paused; the break-apart image, on
// engine time, goes on.
#include "userdata/UserDataFixture.h"
#include "fx/ChunkDisappearImageUI.h"
#include "fx/UIProgressImage.h"
#include "fx/ZKGhostEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace udtest {
namespace {

// Uses the player-data fixture because the pause belongs to the game clock in the hub that Start
// returns.
class PausedEffectsTest : public UserDataFixture {};

TEST_F(PausedEffectsTest, APauseHoldsGhostsAndBarsButNotTheBreakApartImage) {
  GUserData& hub = Start();
  sw::Engine& engine = *engine_;
  auto& blade = engine.CreateObject("Blade");
  blade.AddComponent<sw::SpriteRenderer>();
  auto& trail = blade.AddComponent<sw::ZKGhostEffect>();
  sw::UiRect& canvas = sw::UiRect::Create("Canvas");
  canvas.Object().AddComponent<sw::Canvas>();
  sw::UiRect& barRect = sw::UiRect::Create("Bar", &canvas.Object());
  auto& bar = barRect.Object().AddComponent<sw::UIProgressImage>();
  bar.SetMax(100);
  bar.SetProgress(0);
  sw::UiRect& coverRect = sw::UiRect::Create("Cover", &canvas.Object());
  auto& cover = coverRect.Object().AddComponent<sw::ChunkDisappearImageUI>();

  // Gives the trail time to leave ghosts behind, since the pause needs some to hold.
  engine.RunFrames(10);
  ASSERT_FALSE(trail.ActiveGhosts().empty());
  hub.DTime().Pause();
  sw::SpriteRenderer* newest = trail.ActiveGhosts().back();
  const float alpha = newest->color.a;
  const size_t ghosts = trail.ActiveGhosts().size();
  // Both plays start during the pause, so the bar must not move at all while the image sets off at
  // once.
  bar.SetProgressByAction(1);
  cover.PlayDisappear();
  engine.RunFrames(30);
  EXPECT_EQ(newest->color.a, alpha);
  EXPECT_EQ(trail.ActiveGhosts().size(), ghosts);
  EXPECT_EQ(bar.SizeDelta().x, 0);
  // 30 frames are 0.5 s of engine time, which the effector shows as a share of its whole length.
  EXPECT_NEAR(cover.Effector, 0.5f / cover.EffectorTime(), 1e-3f);

  hub.DTime().Resume();
  engine.RunFrames(1);
  EXPECT_LT(newest->color.a, alpha);
  engine.RunFrames(29);
  // With the single frame above this makes 30 frames, 0.5 s of game time since the resume; the
  // half second spent paused is not part of it.
  EXPECT_NEAR(bar.SizeDelta().x, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace udtest
