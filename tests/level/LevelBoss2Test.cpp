#include "level/ArenaFixture.h"
#include "level/LevelBoss2.h"
#include "level/LevelPassNode.h"
#include "actor/ActorAttribute.h"
#include "fx/ActionSpriteColor.h"
#include "bullet/BulletManager.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterManager.h"
#include "monster/MonsterSkill5103.h"
#include "monster/MonsterSkill5104.h"
#include "monster/MonsterSkill5105.h"
#include "pickup/DropManager.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"

namespace sw::test {
namespace {

using Phase = LevelBoss2::Phase;

// The last boss level as the battle scene builds it: arena, level node, role and monster factory.
class LevelBoss2Test : public ArenaFixture {
 protected:
  void SetUp() override {
    ArenaFixture::SetUp();
    engine_->CreateObject("DropManager").AddComponent<DropManager>();
    engine_->CreateObject("BulletManager").AddComponent<BulletManager>();
    auto& monsters = engine_->CreateObject("MonsterManager").AddComponent<MonsterManager>();
    monsters._prefabBase = "Prefab/Monster/MonsterBase";
    roles_ = &engine_->CreateObject("RoleManager").AddComponent<RoleManager>();
    roles_->_prefabBase = "Prefab/Role/RoleBase";
    roles_->_isInBattle = true;
    EnvManager& arena = Arena(true, 10);
    level_ = arena.Object().GetComponentInChildren<LevelBoss2>();
    ASSERT_NE(level_, nullptr);
  }
  MonsterSkill5103& BossSkill() { return *ComponentCast<MonsterSkill5103>(level_->Boss()->Skill()); }
  void Kill(ActorBase& a) { a.BeAttack(10000, a.GetPosition(), ActorBase::Type::Weapon); }

  RoleManager* roles_ = nullptr;
  LevelBoss2* level_ = nullptr;
};

TEST_F(LevelBoss2Test, TheBossWaitsBehindTheMaskThenTheFightStarts) {
  Run(0.5);
  ASSERT_NE(level_->Boss(), nullptr);
  EXPECT_EQ(level_->Boss()->GetPosition().xy(), Vec2(0, 8));
  EXPECT_EQ(level_->CurrentPhase(), Phase::Intro);
  EXPECT_EQ(BossSkill().CurrentState(), MonsterSkill5103::State::None);
  EXPECT_TRUE(level_->_maskAction->Object().ActiveSelf());
  Run(3);
  EXPECT_EQ(level_->CurrentPhase(), Phase::Fight);
  EXPECT_EQ(BossSkill().CurrentState(), MonsterSkill5103::State::Idle);
  EXPECT_FALSE(level_->_maskAction->Object().ActiveSelf());
  EXPECT_FALSE(level_->_passNode->Object().ActiveSelf());
}

// The boss's fall latches the win: its minions and creature leave the fight, the role takes no
// more blows, and after the explosions the pass node carries the role off.
TEST_F(LevelBoss2Test, TheWinLatchesWhenTheBossFallsAndThePassCarriesTheRoleOff) {
  Run(3.5);
  MonsterSkill5103& boss = BossSkill();
  boss.DoMonster(Vec3(0, 2, 0), 0.f);
  boss.SetState(MonsterSkill5103::State::Weapon);
  boss.ShowWeapon();
  Kill(*level_->Boss());
  EXPECT_EQ(level_->CurrentPhase(), Phase::BossDying);
  EXPECT_EQ(roles_->Outcome(), RoleManager::BattleOutcome::Passed);
  EXPECT_EQ(boss.Weapon()->Actor->ActorState, ActorBase::State::GameFinish);
  boss.MinionPool().ForEachItem([](MonsterSkill5105* s) { EXPECT_EQ(s->Actor->ActorState, ActorBase::State::GameFinish); });
  RoleActor* role = roles_->CurrentRole();
  ASSERT_NE(role, nullptr);
  const int life = role->ActorAttribute->Life;
  role->BeAttack(100, role->GetPosition(), ActorBase::Type::Bullet);
  EXPECT_EQ(role->ActorAttribute->Life, life);
  // A late game over cannot undo it.
  GEventManager::Instance().PostEvent(GEventKey::BATTLE_GAMEOVER);
  EXPECT_EQ(roles_->Outcome(), RoleManager::BattleOutcome::Passed);

  Run(5);
  EXPECT_EQ(level_->CurrentPhase(), Phase::BossDying);
  Run(1.2);
  EXPECT_EQ(level_->CurrentPhase(), Phase::Pass);
  LevelPassNode* pass = level_->_passNode.Get();
  EXPECT_TRUE(pass->Object().ActiveSelf());
  EXPECT_EQ(role->Object().Parent(), pass->RoleParent());
  EXPECT_FALSE(pass->IsEnded());
  Run(1.2);
  EXPECT_LT(role->Object().LocalPosition().Length(), 1e-3f);  // drawn into the pass node's hold
  // The clip's end passes the whole game: the next run starts again at level 1. The hub may
  // already have replaced the battle by then, taking the pass node with it.
  const Ref<LevelPassNode> passNode(pass);
  Run(2.5);
  if (const LevelPassNode* p = passNode.Get()) {
    EXPECT_TRUE(p->IsEnded());
  }
  EXPECT_EQ(Battle().Level(), 1);
}

TEST_F(LevelBoss2Test, AfterAGameOverNoPassFollowsTheBossesFall) {
  Run(3.5);
  GEventManager::Instance().PostEvent(GEventKey::BATTLE_GAMEOVER);
  EXPECT_EQ(level_->CurrentPhase(), Phase::GameOver);
  Kill(*level_->Boss());
  EXPECT_EQ(roles_->Outcome(), RoleManager::BattleOutcome::GameOver);
  Run(7);
  EXPECT_EQ(level_->CurrentPhase(), Phase::GameOver);
  EXPECT_FALSE(level_->_passNode->Object().ActiveSelf());
  EXPECT_NE(roles_->CurrentRole()->Object().Parent(), level_->_passNode->RoleParent());
}

}  // namespace
}  // namespace sw::test
