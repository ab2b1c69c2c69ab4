#include "ui/UITransition.h"

#include "fx/ChunkDisappearImageUI.h"
#include "platform/ui/UiRect.h"
#include "shell/GSceneManager.h"
#include "ui/UILevelTip.h"
#include "WidgetFixture.h"

namespace uitest {
namespace {

// The real transition, hub and battle scenes of the built game, switched by the scene flow.
class UITransitionTest : public WidgetFixture {
 protected:
  // Seconds from the request until the switch is over; the transition screen seen on the way.
  double Switch(std::string_view to, bool boss) {
    sw::GSceneManager* scenes = sw::GSceneManager::Instance();
    const double start = engine().Time();
    scenes->LoadSceneAsync(to, boss);
    for (int i = 0; i < 600 && scenes->IsInLoad(); ++i) {
      Frames(1);
      if (!transition_) transition_ = engine().FindFirst<UITransition>();
      if (transition_ && !sawCover_) {
        sawCover_ = true;
        chunkShown_ = transition_->_chunkImage->Object().ActiveSelf();
        bossShown_ = transition_->_nodeForBoss->ActiveSelf();
      }
    }
    EXPECT_FALSE(scenes->IsInLoad());
    EXPECT_EQ(scenes->CurrentScene(), to);
    EXPECT_EQ(engine().FindFirst<UITransition>(), nullptr) << "the transition scene is gone";
    return engine().Time() - start;
  }
  void Reset() {
    transition_ = nullptr;
    sawCover_ = chunkShown_ = bossShown_ = false;
  }

  UITransition* transition_ = nullptr;
  bool sawCover_ = false, chunkShown_ = false, bossShown_ = false;
};

TEST_F(UITransitionTest, ABossLoadShowsOnlyTheBossCoverAndGoesOnAtOnceBothWays) {
  const double normal = Switch("MainScene", false);
  EXPECT_TRUE(chunkShown_);
  EXPECT_FALSE(bossShown_);
  Reset();
  const double boss = Switch("BattleScene", true);
  EXPECT_FALSE(chunkShown_);
  EXPECT_TRUE(bossShown_);
  // The flow's own waits (0.1 s twice) and a few frames, against two full cover plays.
  EXPECT_LT(boss, 0.4);
  EXPECT_GT(normal, boss + 1.0);
  EXPECT_EQ(sw::GSceneManager::Instance()->NextLoadingAction, nullptr) << "the screen cleared its callbacks";
}

TEST_F(UITransitionTest, TheWayIntoABattleShowsTheArrowOverTheCurrentLevel) {
  GUserData& data = StartData();
  data.DBattle().LevelPass();
  data.DBattle().LevelPass();
  ASSERT_EQ(data.DBattle().Level(), 3);
  sw::GSceneManager* scenes = sw::GSceneManager::Instance();
  scenes->LoadSceneAsync("BattleScene", false);
  Frames(2);
  UILevelTip* tip = engine().FindFirst<UILevelTip>();
  ASSERT_NE(tip, nullptr);
  sw::SceneObject* node = tip->_node.Get();
  engine().RunSeconds(0.25);
  EXPECT_FALSE(node->ActiveSelf());
  engine().RunSeconds(0.1);
  ASSERT_TRUE(node->ActiveSelf());
  EXPECT_NEAR(tip->_arrowRect->Object().Position().x, tip->_dots[2]->Object().Position().x, 1e-3);
  EXPECT_NE(tip->_arrowRect->Object().Position().x, tip->_dots[0]->Object().Position().x);
}

}  // namespace
}  // namespace uitest
