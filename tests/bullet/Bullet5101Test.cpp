// The first boss's bolt: straight flight with its sprite and trail turned along it, its 30 s end,
// its puff on impact and its rebound at the same speed.
#include <gtest/gtest.h>

#include <cmath>

#include "BulletFixture.h"
#include "bullet/Bullet5101.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

class Bullet5101Test : public BulletFixture {
 protected:
  Bullet5101* Bolt(Vec2 at, Vec2 dir, float speed = 3, int atk = 2) {
    return dynamic_cast<Bullet5101*>(Fire(Shot(at, dir, speed, atk), BulletID::Monster5101));
  }
  static SceneObject* Sprite(Bullet5101* b) { return b->Object().FindChild("Renderer"); }
  static ParticleEmitter* Trail(Bullet5101* b) {
    SceneObject* trail = b->Object().FindChild("Trail");
    return trail ? trail->GetComponent<ParticleEmitter>() : nullptr;
  }
  static void ExpectNear(Vec2 got, Vec2 want, float tol = 0.06f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
  }
};

TEST_F(Bullet5101Test, RowFiveIsTheBoltOfTheEnemyCampOnTheBulletLayer) {
  Bullet5101* b = Bolt({0, 0}, {0, -1});
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->BulletID, BulletID::Monster5101);
  EXPECT_EQ(b->ActorCamp, Camp::Enemy);
  EXPECT_EQ(b->Object().Layer(), engine_->Layers().Index("Bullet"));
  ASSERT_NE(Sprite(b), nullptr);
  ASSERT_NE(Trail(b), nullptr);
  Run(0.2);
  EXPECT_TRUE(Trail(b)->IsPlaying());
  EXPECT_GT(Trail(b)->ParticleCount(), 0);
}

// The sprite and every new particle of the trail face the flight; a zero direction keeps the
// angle the bolt had, so no NaN reaches a transform.
TEST_F(Bullet5101Test, TheSpriteAndTheTrailFaceTheFlight) {
  struct Case {
    Vec2 dir;
    float angle;
  };
  const Case cases[] = {{{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0.6f, -0.8f}, -53.13f}, {{0, 0}, -53.13f}};
  Bullet5101* b = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.dir.x << ", " << c.dir.y);
    b = Bolt({0, 0}, c.dir);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(std::fabs(WrapAngle(b->Facing() - c.angle)), 0, 0.05f);
    EXPECT_NEAR(std::fabs(WrapAngle(Sprite(b)->Rotation() - c.angle)), 0, 0.05f);
    EXPECT_NEAR(std::fabs(WrapAngle(Trail(b)->startRotation.min - c.angle)), 0, 0.05f);
    EXPECT_EQ(Trail(b)->startRotation.min, Trail(b)->startRotation.max);
    EXPECT_TRUE(std::isfinite(b->Object().Position().x));
    // Back to the pool, so the next case reuses the same bolt.
    b->DoDisappear();
  }
}

TEST_F(Bullet5101Test, FliesStraightOnTheGameClockAndEndsAfterThirtyEngineSeconds) {
  Bullet5101* b = Bolt({1, 2}, {0.6f, -0.8f}, 5);
  int ends = 0;
  CountEnds(b, ends);
  Run(2);
  ExpectNear(b->Object().Position(), {1 + 6, 2 - 8});
  Clock().Pause();
  Run(27.9);
  ExpectNear(b->Object().Position(), {1 + 6, 2 - 8});
  EXPECT_TRUE(b->IsFlying());
  Run(0.2);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(b->Object().ActiveSelf());
  EXPECT_EQ(Bullets().Pool(BulletID::Monster5101)->IdleCount(), 1u);
  Clock().Resume();
}

TEST_F(Bullet5101Test, ItStrikesTheRoleOncePuffingOutWhereItWas) {
  Target& role = MakeTarget(Type::Role, Camp::Friendly, {0, -2}, "Role");
  Target& friendOfTheBoss = MakeTarget(Type::Monster, Camp::Enemy, {0, -1}, "Monster", 0.2f);
  Bullet5101* b = Bolt({0, 0}, {0, -1}, 4, 3);
  int ends = 0;
  CountEnds(b, ends);
  for (int frame = 0; frame < 60 && role.blows == 0; ++frame) engine_->RunFrames(1);
  EXPECT_EQ(friendOfTheBoss.blows, 0);
  EXPECT_EQ(role.blows, 1);
  EXPECT_EQ(role.damage, 3);
  EXPECT_EQ(role.by, Type::Bullet);
  EXPECT_EQ(ends, 1);
  const ZKPool<EffectBase>* hit = effects_->Pool(GTable::EffectID::Hit_Boom_1);
  const ZKPool<EffectBase>* boom = effects_->Pool(GTable::EffectID::Boom_3);
  ASSERT_NE(hit, nullptr);
  ASSERT_NE(boom, nullptr);
  ASSERT_EQ(hit->Items().size(), 1u);
  ASSERT_EQ(boom->Items().size(), 1u);
  EXPECT_EQ(hit->Items()[0]->Object().Position(), role.hitPoint.xy());
  EXPECT_FLOAT_EQ(boom->Items()[0]->Object().LocalScale().x, 0.3f);
  Run(1);
  EXPECT_EQ(role.blows, 1);
}

// Batted back it returns at its own speed (not faster, as the plain shot does), turned round and
// in the role's camp; batted again it turns round once more.
TEST_F(Bullet5101Test, ReboundingSendsItBackAtTheSameSpeedTurnedRound) {
  Bullet5101* b = Bolt({0, 5}, {0, -1}, 3);
  Run(1);
  const Vec2 turn = b->Object().Position();
  b->Rebounding(Camp::Friendly);
  EXPECT_EQ(b->ActorCamp, Camp::Friendly);
  EXPECT_EQ(b->GetInfo().Camp, Camp::Friendly);
  EXPECT_NEAR(b->Facing(), 90, 0.01f);
  EXPECT_NEAR(Trail(b)->startRotation.min, 90, 0.01f);
  Run(1);
  ExpectNear(b->Object().Position(), {turn.x, turn.y + 3});
  Target& monster = MakeTarget(Type::Monster, Camp::Enemy, {turn.x, turn.y + 4.5f}, "Monster", 0.2f);
  Run(0.6);
  EXPECT_EQ(monster.blows, 1);
  EXPECT_FALSE(b->IsFlying());

  Bullet5101* again = Bolt({0, 0}, {1, 0}, 2);
  Run(0.5);
  again->Rebounding(Camp::Friendly);
  again->Rebounding(Camp::Enemy);
  EXPECT_NEAR(again->Facing(), 0, 0.01f);
  Run(0.5);
  ExpectNear(again->Object().Position(), {2, 0});
}

}  // namespace
}  // namespace sw::test
