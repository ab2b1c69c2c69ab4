/*
 * Opens the game-over screen through the UI manager and steps the engine in short runs to watch
 * its delayed appearance, its hold on the game clock and its close. Both tests create the user
 * data, then the manager, then the screen, before opening it. Closing resets the battle and starts
 * a scene load while the screen stays up.
 */
#include "ui/UIGameOver.h"

#include "ScreenFixture.h"
#include "shell/GSceneManager.h"

namespace uitest {
namespace {

class UIGameOverTest : public ScreenFixture {};

TEST_F(UIGameOverTest, ShowsAfterOneAndAHalfRealSecondsAndPausesTheGameClockUntilItGoes) {
  GUserData& data = StartData();
  UIManager& manager = Manager();
  auto& screen = Screen<UIGameOver>(UIName::GameOver);
  manager.OpenUI(UIName::GameOver, UIManager::UIOpenMode::Single);
  // 1.4 s falls just short of the delay; the further 0.15 s passes it at 1.55 s.
  engine().RunSeconds(1.4);
  EXPECT_FALSE(screen.IsShow());
  EXPECT_GT(data.DTime().TimeDelta(), 0);
  engine().RunSeconds(0.15);
  EXPECT_TRUE(screen.IsShow());
  EXPECT_TRUE(data.DTime().IsPause);
  // The pause holds neither the engine clock nor its timers.
  engine().RunSeconds(1);
  EXPECT_EQ(data.DTime().TimeDelta(), 0);
  engine().DestroyImmediate(&screen.Object());
  EXPECT_FALSE(data.DTime().IsPause);
}

TEST_F(UIGameOverTest, ClosingReportsTheFailureAndLoadsTheHubOnlyOnce) {
  GUserData& data = StartData();
  UIManager& manager = Manager();
  auto& screen = Screen<UIGameOver>(UIName::GameOver);
  GUserBattle& battle = data.DBattle();
  battle.LevelPass();
  battle.AddStarFragment(7);
  ASSERT_EQ(battle.Level(), 2);
  manager.OpenUI(UIName::GameOver, UIManager::UIOpenMode::Single);
  engine().RunSeconds(1.6);

  screen.Close();
  EXPECT_EQ(battle.Level(), 1);
  EXPECT_EQ(battle.StarFragment(), 0);
  sw::GSceneManager* scenes = sw::GSceneManager::Instance();
  EXPECT_TRUE(scenes->IsInLoad());
  EXPECT_TRUE(screen.IsShow()) << "the scene change takes it away, not the close";
  EXPECT_TRUE(manager.IsOpenUI());

  // A second tap while the hub loads: no second failure, no second reset.
  battle.LevelPass();
  // Level 2 and 3 fragments would fall back to 1 and 0 if Close reset the battle again.
  battle.AddStarFragment(3);
  screen.Close();
  EXPECT_EQ(battle.Level(), 2);
  EXPECT_EQ(battle.StarFragment(), 3);
}

}  // namespace
}  // namespace uitest
