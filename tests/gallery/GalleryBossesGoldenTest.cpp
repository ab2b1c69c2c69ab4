// The boss levels' last moments, reached on the real level nodes, maps, bosses and role by
// striking the bosses down through their own blows, and compared with their reference images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "actor/ActorAttribute.h"
#include "bullet/BulletManager.h"
#include "level/ArenaFixture.h"
#include "level/LevelBoss1.h"
#include "level/LevelBoss2.h"
#include "level/LevelBossHead.h"
#include "level/LevelPassNode.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterManager.h"
#include "monster/MonsterShield5103.h"
#include "monster/MonsterSkill5101.h"
#include "monster/MonsterSkill5103.h"
#include "monster/MonsterSkill5104.h"
#include "pickup/DropManager.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleManager.h"
#include "support/GoldenImage.h"
#include "support/TestFolder.h"

namespace sw::test {
namespace {

class GalleryBossesGoldenTest : public ArenaFixture {
 protected:
  void SetUp() override {
    ArenaFixture::SetUp();
    engine_->CreateObject("DropManager").AddComponent<DropManager>();
    engine_->CreateObject("BulletManager").AddComponent<BulletManager>();
    engine_->CreateObject("MonsterManager").AddComponent<MonsterManager>()._prefabBase = "Prefab/Monster/MonsterBase";
    auto& roles = engine_->CreateObject("RoleManager").AddComponent<RoleManager>();
    roles._prefabBase = "Prefab/Role/RoleBase";
    roles._isInBattle = true;
  }
  // A blow from the role's blade, past the hit guard.
  static void Strike(ActorBase& a, int damage) {
    if (auto* m = ComponentCast<MonsterActor>(&a)) m->IsHitGuard = false;
    a.BeAttack(damage, a.GetPosition(), ActorBase::Type::Weapon);
  }
  // Draws one frame and compares it: software drawing of every frame would take minutes.
  ::testing::AssertionResult Shot(const std::string& name) {
    WindowOptions options;
    options.headless = true;
    auto& window = engine_->AddSystem<Window>(options);
    if (!window.IsOpen()) return ::testing::AssertionFailure() << window.Error();
    engine_->RunFrames(1);
    ::testing::AssertionResult result = MatchesGolden(window.Surface(), name);
    engine_->RemoveSystem(&window);
    return result;
  }
};

// The first boss level won: both stompers struck down, gone off the top, and the head's body
// stretched all the way down the screen.
TEST_F(GalleryBossesGoldenTest, TheFirstBossLevelsHeadFullyStretched) {
  auto* level = Arena(true, 9).Object().GetComponentInChildren<LevelBoss1>();
  ASSERT_NE(level, nullptr);
  for (int i = 0; i < 600 && level->CurrentPhase() != LevelBoss1::Phase::Fight; ++i) engine_->RunFrames(1);
  ASSERT_EQ(level->CurrentPhase(), LevelBoss1::Phase::Fight);
  for (MonsterSkill5101* s : level->Monster5101()) Strike(*s->Actor, 1000);
  LevelBossHead* head = level->_bossHead.Get();
  ASSERT_NE(head, nullptr);
  for (int i = 0; i < 60 * 30 && head->State() != LevelBossHead::MoveState::End; ++i) engine_->RunFrames(1);
  ASSERT_EQ(head->State(), LevelBossHead::MoveState::End);
  EXPECT_NEAR(head->BodySize().y, head->BodyTargetSize().y, 1e-3);
  EXPECT_TRUE(Shot("Boss1HeadStretched"));
}

// The final boss's creature struck once flies home and breaks the shield; blows past half its
// life crack the weak boss.
TEST_F(GalleryBossesGoldenTest, TheFinalBossWeakAndCrackedThenThePassMidClip) {
  auto* level = Arena(true, 10).Object().GetComponentInChildren<LevelBoss2>();
  ASSERT_NE(level, nullptr);
  Run(3.5);
  ASSERT_EQ(level->CurrentPhase(), LevelBoss2::Phase::Fight);
  MonsterActor& boss = *level->Boss();
  auto& skill = *ComponentCast<MonsterSkill5103>(boss.Skill());
  skill.SetState(MonsterSkill5103::State::Weapon);
  skill.ShowWeapon();
  ASSERT_NE(skill.Weapon(), nullptr);
  Run(0.5);
  Strike(*skill.Weapon()->Actor, 1);
  for (int i = 0; i < 600 && skill.CurrentState() != MonsterSkill5103::State::Weak; ++i) engine_->RunFrames(1);
  ASSERT_EQ(skill.CurrentState(), MonsterSkill5103::State::Weak);
  EXPECT_TRUE(skill.Shield()->IsBroken());
  const int life = boss.ActorAttribute->Life;
  Strike(boss, life / 2 + 10);
  ASSERT_LT(boss.ActorAttribute->Life, life);
  ASSERT_TRUE(skill._nodeLieHen->ActiveSelf()) << "cracked past half life";
  Run(0.6);
  ASSERT_EQ(skill.CurrentState(), MonsterSkill5103::State::Weak);
  EXPECT_TRUE(Shot("FinalBossWeakCracked"));

  // Struck down: after its explosions the pass node carries the role off.
  Strike(boss, boss.ActorAttribute->Life);
  for (int i = 0; i < 60 * 10 && level->CurrentPhase() != LevelBoss2::Phase::Pass; ++i) engine_->RunFrames(1);
  ASSERT_EQ(level->CurrentPhase(), LevelBoss2::Phase::Pass);
  ClipPlayer* pass = level->_passNode->_animation.Get();
  ASSERT_NE(pass, nullptr);
  for (int i = 0; i < 60 * 3 && !(pass->IsPlaying("LevelPass") && pass->Time() >= 1.8f); ++i) engine_->RunFrames(1);
  ASSERT_TRUE(pass->IsPlaying("LevelPass"));
  EXPECT_FALSE(level->_passNode->IsEnded());
  EXPECT_TRUE(Shot("FinalBossPassMidClip"));
}

// The gallery as it opens, through the game's command line: the arrows, the first boss's id and
// the stomper mid-entrance, its clip named below.
TEST(GalleryBossesSceneGoldenTest, TheGalleryOpensOnTheStompersEntrance) {
  namespace fs = std::filesystem;
  TempFolder work("golden-bosses");
  const fs::path shot = work / "GalleryBosses.png";
  const std::string command = std::string("\"") + SPINWARD_EXE + "\" --headless --seed 1 --seconds 1.25 --start-scene GalleryBosses" +
                              " --data-dir \"" + (work / "data").string() + "\" --screenshot \"" + shot.string() +
                              "\" --screenshot-at 1.2 2>\"" + (work / "log.txt").string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ASSERT_TRUE(fs::exists(shot)) << "no screenshot written by: " << command;
  EXPECT_TRUE(MatchesGolden(shot, "GalleryBosses"));
}

}  // namespace
}  // namespace sw::test
