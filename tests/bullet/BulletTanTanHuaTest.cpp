// The bouncing flower: it drops onto its spot, lies still until the role's blade bats it, slides
// slowing down, and bounces off props and monsters.
#include <gtest/gtest.h>

#include "BulletFixture.h"
#include "bullet/BulletTanTanHua.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

// Steps the engine to just before and just after each expected change, so a shift in the flower's
// timing shows up. Each test launches through Flower and waits out the drop of about a second,
// since the collider is off until landing. The role's blade is then created beside the resting
// flower, and the slide runs straight away from it.
class BulletTanTanHuaTest : public BulletFixture {
 protected:
  // With a zero direction the speed moves nothing at launch; it is the speed a bat gives. The
  // deceleration travels in Extra as a float. With the defaults a slide lasts about 4 / 6 = 0.67 s
  // and covers about 16 / 12 = 1.33 units.
  BulletTanTanHua* Flower(Vec2 at, float speed = 4, float decelerate = 6) {
    BulletBase::Info info = Shot(at, {0, 0}, speed, 3, Camp::Friendly);
    info.Extra = decelerate;
    auto* b = dynamic_cast<BulletTanTanHua*>(Fire(info, BulletID::Hua103));
    EXPECT_NE(b, nullptr);
    return b;
  }
};

TEST_F(BulletTanTanHuaTest, ItDropsOntoItsSpotLiesStillAndEndsAfterTenSeconds) {
  BulletTanTanHua* b = Flower({1, 2});
  int ends = 0;
  CountEnds(b, ends);
  EXPECT_FALSE(b->_collider.Get()->Enabled());  // untouchable while it drops
  EXPECT_FLOAT_EQ(b->SpeedDecelerate(), 6);
  Run(0.9);
  EXPECT_FALSE(b->IsLanded());
  Run(0.2);
  EXPECT_TRUE(b->IsLanded());
  EXPECT_TRUE(b->_collider.Get()->Enabled());
  // This brings the total to 9.8 s and the 0.3 s run below to 10.1 s, so the ten seconds count
  // from the launch, not from the landing.
  Run(8.7);
  EXPECT_EQ(b->Object().Position(), Vec2(1, 2));
  EXPECT_EQ(ends, 0);
  const ZKPool<EffectBase>* puffs = effects_->Pool(GTable::EffectID::Disappear1);
  // The pool pointer may be null here, which counts as no puffs.
  const size_t puffsBefore = puffs ? puffs->InUseCount() : 0;
  Run(0.3);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(b->Object().ActiveSelf());
  // It ends quietly: no puff where it lay.
  puffs = effects_->Pool(GTable::EffectID::Disappear1);
  EXPECT_EQ(puffs ? puffs->InUseCount() : 0, puffsBefore);
}

TEST_F(BulletTanTanHuaTest, OnlyTheRolesBladeBatsItAndAStoneTurnsItBack) {
  BulletTanTanHua* b = Flower({0, 0});
  // As near and as large as the role's blade below, so distance cannot be why it fails to bat the
  // flower.
  Target& enemyBlade = MakeTarget(Type::Weapon, Camp::Enemy, {0, 0.45f}, "MonsterWeapon", 0.3f);
  Run(1.1);
  EXPECT_FLOAT_EQ(b->Speed(), 0);
  enemyBlade.Object().SetActive(false);

  Target& blade = MakeTarget(Type::Weapon, Camp::Friendly, {-0.45f, 0}, "RoleWeapon", 0.3f);
  MakeTarget(Type::Stone, Camp::Neutral, {1.2f, 0}, "Prop", 0.5f);
  Run(2.0 / 60);
  // Two frames of slowing cost at most 6 * 2 / 60 = 0.2, leaving about 3.8 of the 4.
  EXPECT_GT(b->Speed(), 3.5f);
  EXPECT_NEAR(b->MoveDir().x, 1, 1e-3);
  EXPECT_NEAR(b->MoveDir().y, 0, 1e-3);
  blade.Object().SetActive(false);
  Run(0.3);
  EXPECT_NEAR(b->MoveDir().x, -1, 1e-3);  // off the stone
  const float reached = b->Object().Position().x;
  // With nothing in the way it would be near x = 1 by now, after about a third of a second.
  EXPECT_LT(reached, 0.6f);
  Run(1);
  EXPECT_LE(b->Speed(), 0);
  const Vec2 rest = b->Object().Position();
  Run(0.5);
  EXPECT_EQ(b->Object().Position(), rest);
}

TEST_F(BulletTanTanHuaTest, ItHurtsMonstersOfTheOtherCampAndBouncesOffThem) {
  BulletTanTanHua* b = Flower({0, 0});
  Target& own = MakeTarget(Type::Monster, Camp::Friendly, {0, 0.8f}, "Monster", 0.3f);
  Target& foe = MakeTarget(Type::Monster, Camp::Enemy, {0, -1.0f}, "Monster", 0.3f);
  Run(1.1);
  Target& blade = MakeTarget(Type::Weapon, Camp::Friendly, {0, 0.45f}, "RoleWeapon", 0.3f);
  Run(2.0 / 60);
  blade.Object().SetActive(false);
  Run(0.6);
  EXPECT_EQ(foe.blows, 1);
  EXPECT_EQ(foe.damage, 3);
  EXPECT_EQ(foe.by, Type::Bullet);
  EXPECT_GT(b->MoveDir().y, 0.9f);  // bounced back up
  EXPECT_EQ(own.blows, 0);
}

}  // namespace
}  // namespace sw::test
