// The lightning ball rides the node it is launched onto and bursts only on an enemy role or a
// monster of another camp.
#include <gtest/gtest.h>

#include "BulletFixture.h"
#include "bullet/BU1013LightningBall.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

class BU1013LightningBallTest : public BulletFixture {
 protected:
  BU1013LightningBall* Ball(SceneObject& ride, int atk = 5) {
    BulletBase::Info info = Shot(ride.Position(), {0, 0}, 0, atk, Camp::Friendly);
    info.Extra = &ride;
    auto* b = dynamic_cast<BU1013LightningBall*>(Fire(info, BulletID::LightningBall));
    EXPECT_NE(b, nullptr);
    return b;
  }
};

TEST_F(BU1013LightningBallTest, ItRidesItsNodeAndBurstsOnlyOnEnemyRolesAndMonsters) {
  struct Case {
    Type type;
    Camp camp;
    const char* layer;
    bool bursts;
  };
  const Case cases[] = {
      {Type::Stone, Camp::Neutral, "Prop", false},      {Type::Monster, Camp::Friendly, "Monster", false},
      {Type::Bullet, Camp::Enemy, "Bullet", false},     {Type::Weapon, Camp::Enemy, "MonsterWeapon", false},
      {Type::Monster, Camp::Enemy, "Monster", true},    {Type::Role, Camp::Enemy, "Role", true},
  };
  SceneObject& ride = engine_->CreateObject("Reverse");
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.type)) + " " + std::string(EnumName(c.camp)));
    x += 5;
    ride.SetPosition({0, 0});
    BU1013LightningBall* b = Ball(ride);
    int booms = 0;
    bool wasBackInPool = false;
    b->ActionBoom = [&] {
      ++booms;
      wasBackInPool = !b->IsFlying() && b->Object().Parent() == &Bullets().BulletParent();
    };
    EXPECT_EQ(b->Object().Parent(), &ride);
    Target& other = MakeTarget(c.type, c.camp, {x, 10}, c.layer, 0.3f);
    Run(0.1);
    EXPECT_TRUE(b->IsFlying());
    ride.SetPosition({x, 10});
    EXPECT_EQ(b->Object().Position(), Vec2(x, 10));
    Run(0.1);
    EXPECT_EQ(b->IsFlying(), !c.bursts);
    EXPECT_EQ(booms, c.bursts ? 1 : 0);
    EXPECT_EQ(other.blows, c.bursts ? 1 : 0);
    if (c.bursts) {
      EXPECT_TRUE(wasBackInPool);
      EXPECT_EQ(other.damage, 5);
      EXPECT_EQ(other.hitPoint.xy(), Vec2(x, 10));  // where the ball was, not where it went back to
      EXPECT_EQ(other.by, Type::Bullet);
    } else {
      b->DoDisappear();  // clear it away for the next case
    }
    other.Object().SetActive(false);
  }
}

}  // namespace
}  // namespace sw::test
