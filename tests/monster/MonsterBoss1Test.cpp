// The first fight's bosses on their own: the stomper's looks, contact, damage and departure, and
// the hand's warning and sweep.
#include <gtest/gtest.h>

#include <cmath>

#include "MonsterFixture.h"
#include "actor/ActorAttribute.h"
#include "bullet/BulletManager.h"
#include "monster/Monster5102Tip.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterRenderer5101.h"
#include "monster/MonsterSkill5101.h"
#include "monster/MonsterSkill5102.h"
#include "pickup/DropManager.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableMonster.h"

namespace sw::monster_test {
namespace {

using State = ActorBase::State;
using Type = ActorBase::Type;
using Camp = ActorBase::Camp;

// The casts in Skill and Looks are dereferenced without a check, so both take only monster 5101;
// the hand's test does its own cast.
class MonsterBoss1Test : public MonsterFixture {
 protected:
  static MonsterSkill5101& Skill(MonsterActor& m) { return *dynamic_cast<MonsterSkill5101*>(m.Skill()); }
  static MonsterRenderer5101& Looks(MonsterActor& m) { return *dynamic_cast<MonsterRenderer5101*>(m.Renderer()); }
  // Clearing the hit guard first lets blows struck back to back, with no frame run between them,
  // each count.
  static void Blow(MonsterActor& m, int damage) {
    m.IsHitGuard = false;
    m.BeAttack(damage, m.GetPosition(), Type::Weapon);
  }
  // Idle dots count as well as those in use, so a dot handed back to the pool doesn't lower the
  // total. Until the pool exists the count is 0.
  int Dots() const {
    const auto* pool = DropManager::Instance()->Pool(GTable::DropID::GroundDot);
    return pool ? static_cast<int>(pool->InUseCount() + pool->IdleCount()) : 0;
  }
};

TEST_F(MonsterBoss1Test, TheStomperEntersFromItsShowClipAndTellsTheLevelOnce) {
  MonsterActor& m = Make(5101, {0, 4});
  MonsterSkill5101& skill = Skill(m);
  int shown = 0;
  skill.ActionShowEnd = [&shown] { ++shown; };
  auto* clips = m.Object().GetComponentInChildren<ClipPlayer>();
  ASSERT_NE(clips, nullptr);
  EXPECT_TRUE(clips->IsPlaying("Monster5101Show"));
  // Run turns seconds into whole frames at 60 a second: 84 here and 12 below, so the show clip
  // must end between frames 84 and 96.
  Run(1.4);
  EXPECT_FALSE(skill.IsShowEnd());
  Run(0.2);
  EXPECT_TRUE(skill.IsShowEnd());
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(clips->IsPlaying("Monster5101Idle"));
  // Without the level's start it never checks for hops.
  EXPECT_FALSE(skill.IsCheckMove());
  const SpriteRenderer* body = m.Object().GetComponentInChildren<SpriteRenderer>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(engine().Sprites().Find(body->sprite, body->atlas)) << body->sprite;
}

TEST_F(MonsterBoss1Test, ItsFanFiresOneBoltPerAngleInTheRowsOrderFromStraightDown) {
  // The fixture's scene has no bullet manager, so the test adds one before the stomper fires.
  auto& bullets = engine().CreateObject("BulletManager").AddComponent<BulletManager>();
  MonsterActor& m = Make(5101, {1, 3});
  MonsterSkill5101& skill = Skill(m);
  ASSERT_EQ(skill.Data().BulletAngle, (std::vector<float>{-40, -20, 0, 20, 40}));
  skill.DoBullet();
  const auto* pool = bullets.Pool(GTable::BulletID::Monster5101);
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->InUseCount(), 5u);
  size_t i = 0;
  // Walking the pool in step with the row's angles is what checks the firing order. For the angle
  // 20 the direction is (0.342, -0.940), so from (1, 3) the bolt starts half a unit along it, at
  // (1.171, 2.530).
  for (const BulletBase* b : pool->Items()) {
    SCOPED_TRACE(i);
    const float a = skill.Data().BulletAngle.at(i++) * 3.14159265f / 180;
    // (0, -1) turned counter-clockwise by the angle.
    const Vec2 dir(std::sin(a), -std::cos(a));
    const BulletBase::Info& info = b->GetInfo();
    EXPECT_NEAR(info.Direction.x, dir.x, 1e-4);
    EXPECT_NEAR(info.Direction.y, dir.y, 1e-4);
    EXPECT_NEAR(info.Position.x, 1 + 0.5f * dir.x, 1e-4);
    EXPECT_NEAR(info.Position.y, 3 + 0.5f * dir.y, 1e-4);
    EXPECT_FLOAT_EQ(info.Speed, skill.Data().BulletSpeed);
    EXPECT_EQ(info.Atk, m.Row()->ATK);
    EXPECT_EQ(info.Camp, Camp::Enemy);
    EXPECT_EQ(info.OwerID, m.InstanceID());
  }
}

TEST_F(MonsterBoss1Test, ContactHurtsARoleOfAnotherCampOnlyWhileTheStomperIsInTheFight) {
  struct Case {
    State state;
    Camp roleCamp;
    Type type;
    bool hurts;
  };
  const Case cases[] = {
      {State::Idle, Camp::Friendly, Type::Role, true},     {State::Idle, Camp::Enemy, Type::Role, false},
      {State::Idle, Camp::Friendly, Type::Stone, false},   {State::Die, Camp::Friendly, Type::Role, false},
      {State::GameFinish, Camp::Friendly, Type::Role, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    // A fresh stomper for each case, five units apart, keeps one case's state and position out of
    // the next.
    MonsterActor& m = Make(5101, {static_cast<float>(n++) * 5, 0});
    ActorBase& role = Target("Role", c.type, {0, -10}, c.roleCamp);
    m.ActorState = c.state;
    // The contact is reported by hand with the role's id, so the result rests on state, camp and
    // type and not on the physics bringing the two together.
    Looks(m).DoActorCollision(role.InstanceID(), Vec3(0, -10));
    EXPECT_EQ(role.ActorAttribute->Life, c.hurts ? 10 - m.Row()->ATK : 10);
  }
}

TEST_F(MonsterBoss1Test, BelowHalfLifeItPlaysItsDamagedClipAndDripsTenDotsOnce) {
  MonsterActor& m = Make(5101, {0, 0});
  MonsterSkill5101& skill = Skill(m);
  Run(1.6);
  auto* clips = m.Object().GetComponentInChildren<ClipPlayer>();
  const int half = skill.DamagedLife();
  ASSERT_EQ(half, m.Row()->HP / 2);
  // Leaves one life more than half, so the next blow of 1 lands on exactly half, which is already
  // enough for the reaction. With 100 HP the blow is 49, leaving 51 and then 50.
  Blow(m, m.Row()->HP - half - 1);
  EXPECT_FALSE(skill.IsInPosun());
  // Counted after the first blow, so dots that blow may have dripped stay out of the total.
  const int before = Dots();
  Blow(m, 1);
  EXPECT_TRUE(skill.IsInPosun());
  EXPECT_TRUE(clips->IsPlaying("Monster5101Damaged"));
  Run(2.1);
  const int dripped = Dots() - before;
  const auto* looks = &Looks(m);
  // Ten drips must each fall in the looks' range, whose upper end the total may not reach: a range
  // of 2 to 4 would allow 20 to 39 dots.
  EXPECT_GE(dripped, 10 * looks->_groundDotNumber.min);
  EXPECT_LT(dripped, 10 * looks->_groundDotNumber.max);
  Blow(m, 1);
  Run(2.1);
  EXPECT_EQ(Dots() - before, dripped) << "the damaged reaction runs once";
}

TEST_F(MonsterBoss1Test, ADeadStomperStaysSolidAndFlyingOffLeavesTheFight) {
  MonsterActor& m = Make(5101, {1, 2});
  MonsterSkill5101& skill = Skill(m);
  Run(1.6);
  Blow(m, 1000);
  ASSERT_TRUE(m.IsDie());
  EXPECT_TRUE(m.IsCanBeAttack()) << "the dead body stays solid";
  int ends = 0;
  // Passing changes the state at once, which ends the body's solidity, while the disappearance and
  // the callback wait for the flight to finish.
  skill.PlayPass([&ends] { ++ends; });
  EXPECT_EQ(m.ActorState, State::GameFinish);
  EXPECT_FALSE(m.IsCanBeAttack());
  EXPECT_FALSE(skill.IsDisappear());
  // The extra 0.05 s is a margin of about three frames past the end of the flight, which goes
  // straight up and leaves x alone.
  Run(skill.Data().MoveTime + 0.05);
  EXPECT_TRUE(skill.IsDisappear());
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(m.GetPosition().y, 2 + MonsterSkill5101::kPassHeight, 1e-4);
  EXPECT_NEAR(m.GetPosition().x, 1, 1e-4);
}

TEST_F(MonsterBoss1Test, TheHandWarnsOnOneWallThenSweepsToTheFarSideAndBack) {
  MonsterActor& m = Make(5102, {0, 0});
  auto& skill = *dynamic_cast<MonsterSkill5102*>(m.Skill());
  Monster5102Tip& tip = *skill._tip.Get();
  SceneObject& hand = *skill._tranRenderer.Get();
  EXPECT_FALSE(tip.IsShowing());
  EXPECT_NEAR(hand.LocalPosition().x, skill._hideX, 1e-4);
  // The wait is drawn from the row's range, so the test polls a frame at a time for the attack
  // instead of running a fixed time.
  const float wait = skill.AttackTime();
  EXPECT_GE(wait, skill.Data().TimeMin);
  EXPECT_LE(wait, skill.Data().TimeMax);
  while (!skill.IsInAttack()) Run(1.0 / 60);
  ASSERT_TRUE(tip.IsShowing());
  // Either wall may be chosen, so each later expectation is multiplied by this sign. From the
  // left, the hand starts at -_hideX and its x scale is -1.
  const float side = skill.IsFromRight() ? 1.f : -1.f;
  EXPECT_NEAR(tip.Object().LocalPosition().x, side * 5, 1e-4);
  EXPECT_EQ(tip._renderer->flipX, side > 0) << "the sign points into the corridor";
  EXPECT_NEAR(hand.LocalScale().x, side, 1e-4);
  EXPECT_NEAR(hand.LocalPosition().x, side * skill._hideX, 1e-4);
  while (tip.IsShowing()) Run(1.0 / 60);
  // Halfway through the sweep the hand reaches the far side.
  float reach = side * skill._hideX;
  // Keeps the farthest point seen across the corridor: the smallest x when coming from the right,
  // the largest when coming from the left.
  while (skill.IsInAttack()) {
    reach = side > 0 ? std::min(reach, hand.LocalPosition().x) : std::max(reach, hand.LocalPosition().x);
    Run(1.0 / 60);
  }
  // The hand is sampled once a frame and can turn between samples, hence the wide tolerance; its
  // return to the hiding place is checked tightly.
  EXPECT_NEAR(reach, -side * MonsterSkill5102::kSweepX, 0.3f);
  EXPECT_NEAR(hand.LocalPosition().x, side * skill._hideX, 1e-4);
  // A new wait has been drawn by now and may already have run down a little, which the 0.05 s
  // allows for.
  EXPECT_GE(skill.AttackTime(), skill.Data().TimeMin - 0.05f);
}

}  // namespace
}  // namespace sw::monster_test
