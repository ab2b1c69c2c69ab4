// The baseball: tossed up, untouchable while it rises, batted off the role's blade on the way
// down, then it ends on the first monster of another camp.
#include <gtest/gtest.h>

#include "BulletFixture.h"
#include "bullet/BU1006BaseBall.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

class BU1006BaseBallTest : public BulletFixture {
 protected:
  BU1006BaseBall* Ball(Vec2 at, float speed = 6) {
    auto* b = dynamic_cast<BU1006BaseBall*>(Fire(Shot(at, {0, 0}, speed, 3, Camp::Friendly), BulletID::BaseBall));
    EXPECT_NE(b, nullptr);
    return b;
  }
};

TEST_F(BU1006BaseBallTest, AnUnbattedBallRisesFallsAndEndsBelowItsLaunchHeight) {
  BU1006BaseBall* b = Ball({0, 0});
  int ends = 0;
  CountEnds(b, ends);
  // A blade it passes on the way up does not bat it: its collider is off.
  Target& blade = MakeTarget(Type::Weapon, Camp::Friendly, {-0.4f, 1}, "RoleWeapon", 0.3f);
  Run(0.5);
  EXPECT_EQ(b->State(), BU1006BaseBall::MoveState::MoveUp);
  blade.Object().SetActive(false);
  Run(0.6);
  EXPECT_EQ(b->State(), BU1006BaseBall::MoveState::MoveDown);
  // Peak of v^2 / 2g.
  EXPECT_NEAR(b->Object().Position().y, 10.0f * 10 / (2 * 9.8f), 0.2f);
  Run(0.8);
  EXPECT_EQ(ends, 0);
  Run(0.4);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(InUse(BulletID::BaseBall, b));
  Run(0.5);
  EXPECT_EQ(ends, 1);
}

TEST_F(BU1006BaseBallTest, TheBladeBatsItAwayAndItEndsOnTheFirstMonsterOfTheOtherCamp) {
  BU1006BaseBall* b = Ball({0, 0}, 6);
  int ends = 0;
  CountEnds(b, ends);
  Run(1.1);  // past the top, falling
  ASSERT_EQ(b->State(), BU1006BaseBall::MoveState::MoveDown);
  const Vec2 at = b->Object().Position();
  Target& blade = MakeTarget(Type::Weapon, Camp::Friendly, at + Vec2{-0.4f, -0.2f}, "RoleWeapon", 0.3f);
  Run(2.0 / 60);
  ASSERT_EQ(b->State(), BU1006BaseBall::MoveState::Move);
  blade.Object().SetActive(false);
  const Vec2 dir = b->MoveDir().xy();
  EXPECT_NEAR(dir.Length(), 1, 1e-3);
  EXPECT_GT(Vec2::Dot(dir, b->Object().Position() - blade.Object().Position()), 0);  // away from the blade
  EXPECT_GT(dir.x, 0.7f);

  // Along its way: a stone and a monster of its own camp it flies through, then two enemies.
  const Vec2 from = b->Object().Position();
  Target& stone = MakeTarget(Type::Stone, Camp::Neutral, from + dir * 1.0f, "Prop", 0.3f);
  Target& own = MakeTarget(Type::Monster, Camp::Friendly, from + dir * 1.8f, "Monster", 0.3f);
  Target& first = MakeTarget(Type::Monster, Camp::Enemy, from + dir * 2.6f, "Monster", 0.3f);
  Target& second = MakeTarget(Type::Monster, Camp::Enemy, from + dir * 3.0f, "Monster", 0.3f);
  Run(1);
  EXPECT_EQ(stone.blows + own.blows, 0);
  EXPECT_EQ(first.blows, 1);
  EXPECT_EQ(first.damage, 3);
  EXPECT_EQ(first.by, Type::Bullet);
  EXPECT_EQ(second.blows, 0);
  EXPECT_EQ(ends, 1);
}

TEST_F(BU1006BaseBallTest, ABattedBallThatMeetsNothingEndsAfterTenSeconds) {
  BU1006BaseBall* b = Ball({0, 0}, 0.1f);
  int ends = 0;
  CountEnds(b, ends);
  Run(1.1);
  Target& blade = MakeTarget(Type::Weapon, Camp::Friendly, b->Object().Position() + Vec2{0, 0.4f}, "RoleWeapon", 0.3f);
  Run(2.0 / 60);
  ASSERT_EQ(b->State(), BU1006BaseBall::MoveState::Move);
  EXPECT_LT(b->MoveDir().y, -0.9f);  // batted from above: it flies down
  blade.Object().SetActive(false);
  Run(9.8);
  EXPECT_EQ(ends, 0);
  Run(0.3);
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace sw::test
