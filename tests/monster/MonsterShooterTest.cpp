/*
 * Runs the 1101 shooter against a real role and reads the results from the bullet pool and from
 * the monster's renderer. The fixture adds the bullet manager before a monster is made, and its
 * helpers count shots in use and fetch a flying one for inspection. The tests cover aim and timing
 * of the shots, the degenerate case of a role at the shooter's centre, and the sequence from hit
 * flash through flight to the landed body.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MonsterFixture.h"
#include "bullet/BulletManager.h"
#include "fx/SpriteFillColor.h"
#include "fx/ActionJump.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterRenderer1101.h"
#include "monster/MonsterSkill1101.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"

namespace sw::monster_test {
namespace {

using Type = ActorBase::Type;

class ShooterFixture : public MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    bullets_ = &engine().CreateObject("BulletManager").AddComponent<BulletManager>();
  }
  // The real role, standing at `at`.
  RoleActor& Role(Vec2 at) {
    SceneObject& o = engine().CreateObject("RoleManager");
    auto& roles = o.AddComponent<RoleManager>();
    roles._prefabBase = "Prefab/Role/RoleBase";
    // The current role appears some frames after the manager is added, so this steps up to 30
    // frames, half a second, and stops as soon as it is there.
    for (int i = 0; i < 30 && !roles.CurrentRole(); ++i) Run(1.0 / 60);
    EXPECT_NE(roles.CurrentRole(), nullptr);
    roles.CurrentRole()->SetPosition(Vec3(at));
    return *roles.CurrentRole();
  }
  // Counts shots in use now, not shots ever fired: one that has gone back to the pool no longer
  // counts. Before the first shot there may be no pool, which reads as 0.
  int Shots() const {
    const auto* pool = bullets_->Pool(GTable::BulletID::Monster1101);
    return pool ? static_cast<int>(pool->InUseCount()) : 0;
  }
  // Gives the last flying bullet in pool order, which is certain to be the newest only while one
  // is in the air. The pool is not tested for null, so call this after Shots() has shown a bullet.
  const BulletBase* LastShot() const {
    const auto* pool = bullets_->Pool(GTable::BulletID::Monster1101);
    const BulletBase* last = nullptr;
    for (const BulletBase* b : pool->Items()) {
      if (b->IsFlying()) last = b;
    }
    return last;
  }
  static MonsterSkill1101& Skill(MonsterActor& m) { return *dynamic_cast<MonsterSkill1101*>(m.Skill()); }
  static void SetInterval(MonsterActor& m, float interval) {
    const_cast<MonsterSkill1101::TableData&>(Skill(m).Data()).Interval = interval;
  }
  BulletManager* bullets_ = nullptr;
};

TEST_F(ShooterFixture, ItFiresAtTheRoleOnceEveryInterval) {
  Role({3, -4});
  MonsterActor& m = Make(1101, {0, 0});  // Speed 3, Interval 4, ATK 1
  Run(3.9);
  EXPECT_EQ(Shots(), 0);
  Run(0.2);
  ASSERT_EQ(Shots(), 1);
  const BulletBase::Info& shot = LastShot()->GetInfo();
  // The role is at (3, -4), 5 units away, so the direction is (3/5, -4/5) = (0.6, -0.8). The shot
  // starts half a unit along it, at (0.3, -0.4).
  EXPECT_NEAR(shot.Direction.x, 0.6f, 1e-4);
  EXPECT_NEAR(shot.Direction.y, -0.8f, 1e-4);
  EXPECT_NEAR(shot.Position.x, 0.3f, 1e-4);
  EXPECT_NEAR(shot.Position.y, -0.4f, 1e-4);
  EXPECT_FLOAT_EQ(shot.Speed, 3);
  EXPECT_EQ(shot.Atk, 1);
  EXPECT_EQ(shot.Camp, ActorBase::Camp::Enemy);
  EXPECT_EQ(shot.OwerID, m.InstanceID());
}

TEST_F(ShooterFixture, TheTimerKeepsItsRemainderButFiresAtMostOnceAFrame) {
  Role({0, -6});
  struct Case {
    float interval;
    double seconds;
    int shots;
  };
  // 0.09 s: the remainder carries, so 57 frames give 10 shots, not the 9 a reset would.
  // 0.001 s: one shot a frame, never a burst.
  const Case cases[] = {{0.09f, 0.95, 10}, {0.001f, 10.0 / 60, 10}};
  float x = 0;
  for (const Case& c : cases) {
    MonsterActor& m = Make(1101, {x += 20, 0});
    SetInterval(m, c.interval);
    // Shots of the previous case may still be flying, so each case is measured as a difference.
    const int before = Shots();
    Run(c.seconds);
    EXPECT_EQ(Shots() - before, c.shots) << c.interval;
    // What is left on the timer stays below one interval or, when the interval is shorter than a
    // frame, below one frame. A growing backlog would break this bound.
    EXPECT_LT(Skill(m).Timer(), std::max(c.interval, 1.f / 60)) << c.interval;
    m.Destroy();
    // One frame lets the destruction take effect before the next case counts its shots.
    Run(1.0 / 60);
  }
}

TEST_F(ShooterFixture, ARoleOnItsCentreGivesAStillShotAndADeadShooterIsSilent) {
  RoleActor& role = Role({0, 0});
  MonsterActor& m = Make(1101, {0, 0});
  Skill(m).Shot();
  ASSERT_EQ(Shots(), 1);
  const BulletBase::Info& shot = LastShot()->GetInfo();
  // Shooter and role share a point, so the aim vector has length zero, and dividing by that length
  // would give NaN.
  EXPECT_FALSE(std::isnan(shot.Direction.x) || std::isnan(shot.Position.x));
  EXPECT_EQ(shot.Direction, Vec3());
  EXPECT_EQ(shot.Position, Vec3());
  m.Destroy();
  role.SetPosition({0, -8});
  Run(0.5);

  MonsterActor& dead = Make(1101, {20, 0});
  dead.BeAttack(10, {20, -0.4f}, Type::Weapon);
  const int before = Shots();
  Run(3);
  EXPECT_EQ(Shots(), before);
}

TEST_F(ShooterFixture, AHitFlashesUntilItsClipEndsAndDeathFlingsTheBody) {
  MonsterActor& m = Make(1101, {0, 0});
  auto* look = dynamic_cast<MonsterRenderer1101*>(m.Renderer());
  ASSERT_NE(look, nullptr);
  ClipPlayer* clips = look->_animation.Get();
  m.BeAttack(1, {0, -0.4f}, Type::Weapon);
  EXPECT_TRUE(clips->IsPlaying(look->_aniHit));
  EXPECT_TRUE(look->_fillColors[0].Get()->IsFilling());
  // Longer than the hit clip, so by now the flash has ended and the idle clip is back.
  Run(0.35);
  EXPECT_FALSE(look->_fillColors[0].Get()->IsFilling());
  EXPECT_TRUE(clips->IsPlaying(look->_aniIdle));

  // Read before the fatal blow, as the start from which the flight is measured.
  const Vec2 from = look->_actionFly.Get()->Object().Position();
  Run(0.2);
  const Vec3 at = m.GetPosition();  // the first blow pushed it up
  // The blow comes from 0.4 to the left at the body's present height, so the fling should be
  // purely to the right.
  m.BeAttack(5, {at.x - 0.4f, at.y}, Type::Weapon);
  EXPECT_TRUE(look->IsFlying());
  // Three looks take turns: the living parts are hidden at death, the flying node shows until
  // landing, and then the lying body replaces it.
  EXPECT_FALSE(look->_nodeDieHide[0].Get()->ActiveSelf());
  EXPECT_TRUE(look->_nodeDieFly.Get()->ActiveSelf());
  EXPECT_FALSE(look->_nodeDie.Get()->ActiveSelf());
  Run(1.6);
  ASSERT_TRUE(look->IsLanded());
  EXPECT_FALSE(look->_nodeDieFly.Get()->ActiveSelf());
  EXPECT_TRUE(look->_nodeDie.Get()->ActiveSelf());
  // Away from a blow on its left, two to three units (the knock-back carries the shell a little).
  const Vec2 flown = look->_actionFly.Get()->Object().Position() - from;
  EXPECT_GE(flown.x, 2 - 1e-3);
  EXPECT_LE(flown.x, 3 + 1e-3);
  EXPECT_NEAR(flown.y, 0, 1e-3);
}

}  // namespace
}  // namespace sw::monster_test
