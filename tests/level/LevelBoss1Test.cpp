// The first boss fight, played out on the real level node, map, monsters and role.
#include <gtest/gtest.h>

#include "actor/ActorAttribute.h"
#include "bullet/BulletManager.h"
#include "level/ArenaFixture.h"
#include "level/LevelBoss1.h"
#include "level/LevelBossHead.h"
#include "monster/Monster5102Tip.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterManager.h"
#include "monster/MonsterSkill5101.h"
#include "monster/MonsterSkill5102.h"
#include "pickup/DropManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"

namespace sw::test {
namespace {

using Phase = LevelBoss1::Phase;

// Puts the managers the fight relies on into the scene before the arena, because the level node
// that comes with the arena spawns its monsters through them and watches the role. The tests then
// drive the fight by stepping frames and striking the stompers, and read the level's phase to see
// how it responds.
class LevelBoss1Test : public ArenaFixture {
 protected:
  void SetUp() override {
    ArenaFixture::SetUp();
    engine_->CreateObject("DropManager").AddComponent<DropManager>();
    engine_->CreateObject("BulletManager").AddComponent<BulletManager>();
    engine_->CreateObject("MonsterManager").AddComponent<MonsterManager>()._prefabBase = "Prefab/Monster/MonsterBase";
    auto& roles = engine_->CreateObject("RoleManager").AddComponent<RoleManager>();
    roles._prefabBase = "Prefab/Role/RoleBase";
    roles._isInBattle = true;
    arena_ = &Arena(true, 9);
    level_ = arena_->Object().GetComponentInChildren<LevelBoss1>();
    ASSERT_NE(level_, nullptr);
  }
  // Runs until both stompers stand and the fight is on.
  void StartFight() {
    // The limit is 600 frames, ten seconds at 60 frames a second, so a fight that never starts
    // fails the assertion below instead of hanging the run.
    for (int i = 0; i < 600 && level_->CurrentPhase() != Phase::Fight; ++i) engine_->RunFrames(1);
    ASSERT_EQ(level_->CurrentPhase(), Phase::Fight);
    ASSERT_NE(level_->Monster5102(), nullptr);
  }
  static void Kill(MonsterSkill5101& s) {
    auto* monster = ComponentCast<MonsterActor>(s.Actor);
    // The guard is lowered first so that the blow lands. Death goes through BeAttack and not
    // through a direct change of Life, so the level hears of it as it would in play.
    monster->IsHitGuard = false;
    monster->BeAttack(1000, monster->GetPosition(), ActorBase::Type::Weapon);
    ASSERT_TRUE(monster->IsDie());
  }
  RoleActor& Role() { return *RoleManager::Instance()->CurrentRole(); }
  int Hands() const {
    int n = 0;
    // Counts the manager's direct children that hold the skill anywhere beneath them, so one hand
    // adds one however it is nested.
    for (SceneObject* o : MonsterManager::Instance()->Object().Children()) {
      if (o->GetComponentInChildren<MonsterSkill5102>()) ++n;
    }
    return n;
  }

  EnvManager* arena_ = nullptr;
  LevelBoss1* level_ = nullptr;
};

TEST_F(LevelBoss1Test, TheFightStartsOnceWhenBothEntrancesHaveEnded) {
  const float top = arena_->WallTop();
  // Stops at the frame in which the second stomper is listed, while both still stand exactly where
  // they were spawned.
  for (int i = 0; i < 600 && level_->Monster5101().size() < 2; ++i) engine_->RunFrames(1);
  ASSERT_EQ(level_->Monster5101().size(), 2u);
  MonsterSkill5101& first = *level_->Monster5101()[0];
  MonsterSkill5101& second = *level_->Monster5101()[1];
  EXPECT_EQ(first.Actor->GetPosition(), Vec3(-2.5f, 5));
  EXPECT_EQ(second.Actor->GetPosition(), Vec3(2.5f, 8));
  // The first entrance is still running when the second stomper comes.
  EXPECT_FALSE(first.IsShowEnd());
  EXPECT_EQ(level_->CurrentPhase(), Phase::Intro);
  // The arena stands still through the entrances; the climb begins with the fight.
  EXPECT_EQ(arena_->WallTop(), top);

  StartFight();
  EXPECT_TRUE(first.IsShowEnd() && second.IsShowEnd());
  EXPECT_TRUE(first.IsCheckMove() && second.IsCheckMove());
  // More show-ends (a replayed entrance) start nothing more.
  first.ActionShowEnd();
  second.ActionShowEnd();
  Run(0.5);
  // A second start would have spawned another hand, so the count shows that the repeated callbacks
  // were ignored.
  EXPECT_EQ(Hands(), 1);
  EXPECT_GT(arena_->WallTop(), top);
}

TEST_F(LevelBoss1Test, EachStomperHopsOnItsOwnSideOnceTheFrameIsTopDistanceAhead) {
  StartFight();
  MonsterSkill5101& left = *level_->Monster5101()[0];
  MonsterSkill5101& right = *level_->Monster5101()[1];
  const float topDistance = left.Data().TopDistance;
  // Neither hops before the frame's top edge is TopDistance ahead of it.
  while (!left.IsMove()) {
    // The left stomper stands at y 5, so the top edge minus 5 is the frame's lead over it. The
    // extra 0.2 allows for the climb within a frame, and the assertion also ends the loop if the
    // hop never comes.
    ASSERT_LT(arena_->WallTop() - 5.f, topDistance + 0.2f) << "late";
    engine_->RunFrames(1);
  }
  EXPECT_GE(arena_->WallTop() - 5.f, topDistance);
  // The right stomper stands three units higher, at 8, so the frame has to climb further before it
  // is due.
  EXPECT_FALSE(right.IsMove());
  while (left.IsMove()) engine_->RunFrames(1);
  // The hop takes the left stomper from x -2.5 to -3 and the right one, checked below, from 2.5 to
  // 2, so each keeps to its half of the corridor.
  EXPECT_NEAR(left.Actor->GetPosition().x, -3, 1e-4);
  EXPECT_NEAR(left.Actor->GetPosition().y, 5 + left.Data().MoveDistance, 1e-4);
  while (!right.IsMove()) engine_->RunFrames(1);
  while (right.IsMove()) engine_->RunFrames(1);
  EXPECT_NEAR(right.Actor->GetPosition().x, 2, 1e-4);
  EXPECT_NEAR(right.Actor->GetPosition().y, 8 + right.Data().MoveDistance, 1e-4);
}

TEST_F(LevelBoss1Test, AStomperAheadOfTheFrameOrDeadNeverHops) {
  StartFight();
  MonsterSkill5101& ahead = *level_->Monster5101()[0];
  MonsterSkill5101& dead = *level_->Monster5101()[1];
  // Far ahead of the top edge: |y - top| is large, but the frame has to catch up first.
  ahead.Actor->SetPosition(Vec3(-2.5f, arena_->WallTop() + 3 * ahead.Data().TopDistance));
  // The lead over this stomper is three times what a hop needs, so a living one would be due and
  // only its death keeps it still.
  dead.Actor->SetPosition(Vec3(2.5f, arena_->WallTop() - 3 * dead.Data().TopDistance));
  Kill(dead);
  const Vec3 deadAt = dead.Actor->GetPosition();
  for (int i = 0; i < 60; ++i) {
    engine_->RunFrames(1);
    ASSERT_FALSE(ahead.IsMove());
    ASSERT_FALSE(dead.IsMove());
  }
  EXPECT_EQ(dead.Actor->GetPosition(), deadAt);
}

TEST_F(LevelBoss1Test, OneStomperDownStopsNewSweepsAndLetsTheOneUnderWayEnd) {
  StartFight();
  MonsterSkill5102& hand = *level_->Monster5102();
  // Keep the role out of the hand's way so the sweep is not cut short by a kill.
  hand.Actor->ActorAttribute->Life = 100000;
  while (!hand.IsInAttack()) engine_->RunFrames(1);
  while (hand.SkillStateName() != "Sweep") engine_->RunFrames(1);
  Kill(*level_->Monster5101()[0]);
  // Two separate flags: IsCanAttack governs whether a new sweep may start, while IsInAttack
  // reports the one under way, which has to finish.
  EXPECT_FALSE(hand.IsCanAttack());
  EXPECT_TRUE(hand.IsInAttack());
  while (hand.IsInAttack()) engine_->RunFrames(1);
  // Longer than the longest wait between sweeps: no new one starts.
  const double quiet = hand.Data().TimeMax + hand.Data().TimeHandMove + 1;
  // The wait is in seconds and is turned into frames at 60 a second. Looking at every frame
  // catches even a sweep that would start and end within the wait.
  for (int i = 0; i < static_cast<int>(quiet * 60); ++i) {
    engine_->RunFrames(1);
    ASSERT_FALSE(hand.IsInAttack());
  }
  // One death does not decide the fight; the win needs both stompers down.
  EXPECT_EQ(level_->CurrentPhase(), Phase::Fight);
}

TEST_F(LevelBoss1Test, AStomperKilledInItsEntranceStartsTheFightWithoutWaitingAndTheHandCannotAttack) {
  for (int i = 0; i < 600 && level_->Monster5101().size() < 2; ++i) engine_->RunFrames(1);
  ASSERT_EQ(level_->Monster5101().size(), 2u);
  // This stomper dies before its entrance ends, so the level must count the death as an ended
  // entrance or the fight would never begin.
  Kill(*level_->Monster5101()[1]);
  StartFight();
  // The hand still appears, but with one stomper already dead it may not start a sweep.
  EXPECT_FALSE(level_->Monster5102()->IsCanAttack());
  EXPECT_EQ(Hands(), 1);
}

TEST_F(LevelBoss1Test, TheWinLatchesAtTheLastDeathThenTheStompersLeaveAndTheHeadPassesTheLevel) {
  StartFight();
  MonsterSkill5101& a = *level_->Monster5101()[0];
  MonsterSkill5101& b = *level_->Monster5101()[1];
  Kill(a);
  EXPECT_EQ(level_->CurrentPhase(), Phase::Fight);
  Kill(b);
  // Read straight after the blow with no frame in between: the win is latched inside the death
  // itself, leaving no gap in which a game over could get in first.
  EXPECT_EQ(level_->CurrentPhase(), Phase::Won);
  EXPECT_TRUE(RoleManager::Instance()->IsBattleOver());
  const float top = arena_->WallTop();
  // The role takes no more blows, and a game over posted now changes nothing.
  const int life = Role().ActorAttribute->Life;
  Role().BeAttack(100, Role().GetPosition(), ActorBase::Type::Monster);
  EXPECT_EQ(Role().ActorAttribute->Life, life);
  GEventManager::Instance().PostEvent(GEventKey::BATTLE_GAMEOVER);
  // The level rests for about a second before the stompers leave. At 0.9 seconds it must still be
  // Won, and the loop below allows 12 more frames, or 0.2 seconds, for the change.
  Run(0.9);
  EXPECT_EQ(level_->CurrentPhase(), Phase::Won);
  EXPECT_EQ(arena_->WallTop(), top);
  for (int i = 0; i < 12 && level_->CurrentPhase() == Phase::Won; ++i) engine_->RunFrames(1);
  EXPECT_EQ(level_->CurrentPhase(), Phase::Departing);
  // Leaving, a stomper takes no blows and hurts nothing.
  EXPECT_EQ(a.Actor->ActorState, ActorBase::State::GameFinish);
  EXPECT_FALSE(a.Actor->IsCanBeAttack());
  const int bossLife = a.Actor->ActorAttribute->Life;
  a.Actor->BeAttack(5, a.Actor->GetPosition(), ActorBase::Type::Weapon);
  EXPECT_EQ(a.Actor->ActorAttribute->Life, bossLife);
  // Taken before the departure is run out, as the base for the rise measured below.
  const float bY = b.Actor->GetPosition().y;
  Run(a.Data().MoveTime + 0.1);
  EXPECT_TRUE(a.IsDisappear() && b.IsDisappear());
  // Within a frame's climb of 10 units up from where it stood.
  EXPECT_NEAR(b.Actor->GetPosition().y, bY + MonsterSkill5101::kPassHeight, MonsterSkill5101::kPassHeight / b.Data().MoveTime / 60 + 1e-3);
  EXPECT_EQ(level_->CurrentPhase(), Phase::Head);
  const int before = Battle().Level();
  LevelBossHead* head = level_->_bossHead.Get();
  ASSERT_NE(head, nullptr);
  // Twenty seconds at most, which has to cover the head's descent, its rest and its stretch across
  // the screen.
  for (int i = 0; i < 60 * 20 && level_->CurrentPhase() == Phase::Head; ++i) engine_->RunFrames(1);
  EXPECT_EQ(level_->CurrentPhase(), Phase::Passed);
  EXPECT_EQ(head->State(), LevelBossHead::MoveState::End);
  EXPECT_EQ(Battle().Level(), before + 1);
}

TEST_F(LevelBoss1Test, AfterAGameOverKillingTheStompersRunsNoPassPath) {
  StartFight();
  Role().BeAttack(1000, Role().GetPosition(), ActorBase::Type::Monster);
  ASSERT_TRUE(Role().IsDie());
  Run(0.1);
  EXPECT_EQ(level_->CurrentPhase(), Phase::Lost);
  Kill(*level_->Monster5101()[0]);
  Kill(*level_->Monster5101()[1]);
  // Well past the one-second delay that follows a win, so a pass path started by mistake would
  // show by now.
  Run(3);
  EXPECT_EQ(level_->CurrentPhase(), Phase::Lost);
  EXPECT_FALSE(level_->Monster5101()[0]->IsDisappear());
  EXPECT_FALSE(level_->_bossHead->Object().ActiveSelf());
}

TEST_F(LevelBoss1Test, TheHeadComesDownEightUnitsInFourSecondsRestsTwoAndStretchesAcrossTheScreen) {
  LevelBossHead& head = *level_->_bossHead.Get();
  int ends = 0;
  // Assigning the callback puts this counter in place of any handler set before, so the head is
  // tested apart from the level's phases.
  head.ActionMoveEnd = [&ends] { ++ends; };
  const float screen = arena_->ScreenWorldHeight();
  const Vec2 rest = head.BodySize();
  ASSERT_NEAR(rest.y, head._bodyOriginY, 1e-4);
  head.Show(Vec3(0, 20));
  // Show takes the resting place and starts the head 8 units above it, so 20 gives 28.
  EXPECT_EQ(head.Position(), Vec3(0, 28));
  // The body grows by a screen height plus half its own rest height. With a screen of 19.2 and a
  // rest height of 4, it grows by 21.2 to 25.2.
  EXPECT_NEAR(head.BodyTargetSize().y, rest.y + screen + rest.y / 2, 1e-4);
  // The runs bracket each change of state: 3.9 and 4.1 seconds around the end of the descent, then
  // 6.0 and 6.2 around the end of the two-second rest.
  Run(3.9);
  EXPECT_EQ(head.State(), LevelBossHead::MoveState::Show);
  Run(0.2);
  EXPECT_EQ(head.State(), LevelBossHead::MoveState::ShowIdle);
  EXPECT_EQ(head.Position(), Vec3(0, 20));
  Run(1.9);
  EXPECT_EQ(head.State(), LevelBossHead::MoveState::ShowIdle);
  Run(0.2);
  ASSERT_EQ(head.State(), LevelBossHead::MoveState::Fly);
  // The growth divided by the fly speed gives the seconds the stretch takes, so the two halves
  // below land in the middle and just past the end.
  const double stretch = (screen + rest.y / 2) / head._flySpeed;
  Run(stretch / 2);
  // The face leads the body down; the body's top edge stays put.
  SceneObject& face = *head._nodeNoBody.Get();
  const SpriteRenderer& body = *head._body.Get();
  EXPECT_NEAR(face.LocalPosition().y, -(body.size.y - head._bodyOriginY), 1e-4);
  // The sprite is placed by its centre, so it must sink by half of what it grows for its top edge
  // to stay at the rest height.
  EXPECT_NEAR(body.Object().LocalPosition().y + body.size.y / 2, rest.y, 1e-4);
  EXPECT_EQ(ends, 0);
  Run(stretch / 2 + 0.1);
  EXPECT_EQ(head.State(), LevelBossHead::MoveState::End);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(body.size, head.BodyTargetSize());
  // At the end the face has sunk by exactly the body's growth, so the two have not drifted apart.
  EXPECT_NEAR(face.LocalPosition().y, -(screen + rest.y / 2), 1e-4);
}

}  // namespace
}  // namespace sw::test
