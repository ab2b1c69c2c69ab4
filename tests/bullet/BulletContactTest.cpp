// The contact rule every bullet shares, first as a table of what it meets, then through real
// contacts of the physics step.
#include <gtest/gtest.h>

#include <vector>

#include "BulletFixture.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

class BulletContactTest : public BulletFixture {};

struct Row {
  ActorBase::Type other;
  bool sameCamp;
  bool disappears;
  bool blow;
};

TEST_F(BulletContactTest, WhatABulletMeetsDecidesWhetherItStopsAndStrikes) {
  using T = ActorBase::Type;
  const std::vector<Row> rows = {
      {T::Role, true, false, false},        {T::Role, false, true, true},
      {T::Monster, true, false, false},     {T::Monster, false, true, true},
      {T::Grass, false, false, false},      {T::WallVertical, false, false, false},
      {T::Stone, true, true, false},        {T::Wall, false, true, false},
      {T::Shield, true, false, false},      {T::Shield, false, true, false},
      {T::Bullet, true, false, false},      {T::Bullet, false, true, false},
      {T::Weapon, true, false, false},      {T::RoadSigns, false, true, false},
      {T::Box, false, true, false},         {T::Final, false, true, false},
      {T::Building, false, true, false},    {T::None, false, true, false},
  };
  int ends = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(EnumName(row.other)) + (row.sameCamp ? " of its camp" : " of another camp"));
    BulletBase* b = Fire(Shot({2, 3}, {0, -1}, 3, 4, Camp::Enemy));
    // Each row reuses the one pooled bullet.
    if (row.other == rows.front().other && row.sameCamp) CountEnds(b, ends);
    Target& other = MakeTarget(row.other, row.sameCamp ? Camp::Enemy : Camp::Friendly);
    const int before = ends;
    b->DoAttack(other.InstanceID());
    EXPECT_EQ(ends - before, row.disappears ? 1 : 0);
    EXPECT_EQ(b->IsFlying(), !row.disappears);
    EXPECT_EQ(other.blows, row.blow ? 1 : 0);
    if (row.blow) {
      EXPECT_EQ(other.damage, 4);
      EXPECT_EQ(other.hitPoint, (Vec3{2, 3, 0}));
      EXPECT_EQ(other.by, Type::Bullet);
    }
    if (b->IsFlying()) b->DoDisappear();
  }
}

TEST_F(BulletContactTest, AWeaponStopsABulletOfAnotherCamp) {
  // The role's weapon (no piece on the role bats bullets back) and a monster's weapon.
  for (Camp weaponCamp : {Camp::Friendly, Camp::Enemy}) {
    const Camp bulletCamp = weaponCamp == Camp::Friendly ? Camp::Enemy : Camp::Friendly;
    BulletBase* b = Fire(Shot({0, 0}, {0, -1}, 3, 1, bulletCamp));
    Target& weapon = MakeTarget(Type::Weapon, weaponCamp);
    b->DoAttack(weapon.InstanceID());
    EXPECT_FALSE(b->IsFlying()) << EnumName(weaponCamp);
  }
}

TEST_F(BulletContactTest, AnUnregisteredColliderOrAHiddenBulletDoesNothing) {
  BulletBase* b = Fire(Shot({0, 0}));
  SceneObject& plain = engine_->CreateObject("NoActor");
  b->DoAttack(plain.InstanceId());
  b->DoAttack(123456);
  EXPECT_TRUE(b->IsFlying());

  Target& monster = MakeTarget(Type::Monster, Camp::Friendly);
  b->DoDisappear();
  b->DoAttack(monster.InstanceID());
  EXPECT_EQ(monster.blows, 0) << "an ended bullet strikes nothing";
}

// The blow is dealt with the launch's Atk where the bullet was, even when its end hands it
// straight to a new launch elsewhere.
TEST_F(BulletContactTest, TheBlowTakesAtkAndPositionBeforeTheBulletGoes) {
  BulletBase* b = Fire(Shot({1, 1}, {0, -1}, 3, 5));
  Target& monster = MakeTarget(Type::Monster, Camp::Friendly);
  auto inner = b->ActionEnd;
  b->ActionEnd = [&, inner](BulletBase* done) {
    inner(done);
    Fire(Shot({-4, 6}, {0, 1}, 3, 40));  // the same object, reused
  };
  b->DoAttack(monster.InstanceID());
  ASSERT_EQ(b->GetInfo().Atk, 40) << "the fixture relaunches the same bullet";
  EXPECT_EQ(monster.damage, 5);
  EXPECT_EQ(monster.hitPoint, (Vec3{1, 1, 0}));
}

TEST_F(BulletContactTest, BulletsOfOneCampFlyThroughEachOtherAndOfTwoCampsBothStop) {
  // Launched on top of each other, as a volley is.
  BulletBase* a = Fire(Shot({0, 0}, {1, 0}, 1));
  BulletBase* b = Fire(Shot({0.05f, 0}, {1, 0}, 1));
  Run(0.2);
  EXPECT_TRUE(a->IsFlying());
  EXPECT_TRUE(b->IsFlying());

  BulletBase* mine = Fire(Shot({3, 0}, {0, 1}, 1, 1, Camp::Friendly));
  BulletBase* theirs = Fire(Shot({3, 0.05f}, {0, -1}, 1, 1, Camp::Enemy));
  Run(0.2);
  EXPECT_FALSE(mine->IsFlying());
  EXPECT_FALSE(theirs->IsFlying());
  EXPECT_TRUE(a->IsFlying());
}

TEST_F(BulletContactTest, PassesGrassAndSideWallsStopsOnARoadSignWithoutABlow) {
  MakeTarget(Type::Grass, Camp::Neutral, {0, -1}, "Prop", 0.3f);
  MakeTarget(Type::WallVertical, Camp::Neutral, {0, -2}, "Wall", 0.3f);
  Target& sign = MakeTarget(Type::RoadSigns, Camp::Neutral, {0, -3.5f}, "Prop", 0.3f);
  BulletBase* b = Fire(Shot({0, 0}, {0, -1}, 3));
  Run(0.9);
  EXPECT_TRUE(b->IsFlying()) << "over grass and past the side wall";
  EXPECT_LT(b->Object().Position().y, -2.3f);
  Run(0.5);
  EXPECT_FALSE(b->IsFlying());
  EXPECT_EQ(sign.blows, 0);
}

// A bullet that enters two monsters in one step strikes one of them; the end of that launch
// hands it at once to a new launch, and the step's other contact must not reach the new one.
TEST_F(BulletContactTest, TwoContactsInOneStepDealOneBlowEvenWhenTheBulletIsRelaunched) {
  Target& left = MakeTarget(Type::Monster, Camp::Friendly, {-0.2f, -1}, "Monster", 0.4f);
  Target& right = MakeTarget(Type::Monster, Camp::Friendly, {0.2f, -1}, "Monster", 0.4f);
  BulletBase* b = Fire(Shot({0, 0}, {0, -1}, 6));
  int ends = 0;
  CountEnds(b, ends);
  auto counted = b->ActionEnd;
  bool relaunched = false;
  b->ActionEnd = [&, counted](BulletBase* done) {
    counted(done);
    if (!relaunched) {
      relaunched = true;
      EXPECT_EQ(Fire(Shot({5, 5}, {1, 0}, 0)), b);
    }
  };
  Run(0.4);
  EXPECT_EQ(left.blows + right.blows, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(b->IsFlying()) << "the new launch flies on";
  EXPECT_EQ(b->Object().Position(), (Vec2{5, 5}));
}

}  // namespace
}  // namespace sw::test
