// The monster shot: straight flight, its 20 s end, its puff on impact and its rebound.
#include <gtest/gtest.h>

#include "BulletFixture.h"
#include "bullet/Bullet1001.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

class Bullet1001Test : public BulletFixture {
 protected:
  static void ExpectNear(Vec2 got, Vec2 want, float tol = 0.06f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
  }
};

TEST_F(Bullet1001Test, TheTemplateIsAMonsterShotOnTheBulletLayer) {
  BulletBase* b = Fire(Shot({0, 0}));
  ASSERT_NE(dynamic_cast<Bullet1001*>(b), nullptr);
  EXPECT_EQ(b->Object().Layer(), engine_->Layers().Index("Bullet"));
  EXPECT_TRUE(engine_->Layers().Index("Bullet") >= 0);
}

TEST_F(Bullet1001Test, FliesStraightAtItsSpeedOnTheGameClock) {
  BulletBase* b = Fire(Shot({1, 2}, {0.6f, -0.8f}, 5));
  Run(1);
  ExpectNear(b->Object().Position(), {1 + 3, 2 - 4});
  Run(1);
  ExpectNear(b->Object().Position(), {1 + 6, 2 - 8});  // carries on past its first second
  Clock().Pause();
  Run(0.5);
  ExpectNear(b->Object().Position(), {1 + 6, 2 - 8});
  Clock().Resume();
}

TEST_F(Bullet1001Test, EndsQuietlyAfterTwentySecondsOnTheEngineClock) {
  BulletBase* b = Fire(Shot({0, 0}, {1, 0}, 0.1f));
  int ends = 0;
  CountEnds(b, ends);
  Clock().Pause();  // presentation time: the end comes even while the game is paused
  Run(19.9);
  EXPECT_TRUE(b->IsFlying());
  Run(0.2);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(b->Object().ActiveSelf());
  EXPECT_EQ(Bullets().Pool(BulletID::Monster1101)->IdleCount(), 1u);
  Clock().Resume();
}

TEST_F(Bullet1001Test, ImpactPuffsWhereTheBulletWas) {
  BulletBase* b = Fire(Shot({2, -1}));
  Run(0.1);
  const Vec2 at = b->Object().Position();
  b->DoDisappear();
  const ZKPool<EffectBase>* hit = effects_->Pool(GTable::EffectID::Hit_Boom_1);
  const ZKPool<EffectBase>* boom = effects_->Pool(GTable::EffectID::Boom_3);
  ASSERT_NE(hit, nullptr);
  ASSERT_NE(boom, nullptr);
  ASSERT_EQ(hit->Items().size(), 1u);
  ASSERT_EQ(boom->Items().size(), 1u);
  EXPECT_EQ(hit->Items()[0]->Object().Position(), at);
  EXPECT_EQ(boom->Items()[0]->Object().Position(), at);
  EXPECT_FLOAT_EQ(boom->Items()[0]->Object().LocalScale().x, 0.3f);
}

TEST_F(Bullet1001Test, ReboundingReversesItFourThirdsAsFastIntoTheNewCamp) {
  BulletBase* b = Fire(Shot({0, 5}, {0, -1}, 3));
  Run(1);
  const Vec2 turn = b->Object().Position();
  b->Rebounding(Camp::Friendly);
  EXPECT_EQ(b->ActorCamp, Camp::Friendly);
  EXPECT_EQ(b->GetInfo().Camp, Camp::Friendly);
  Run(0.75);
  ExpectNear(b->Object().Position(), {turn.x, turn.y + 3});
  Run(0.75);
  ExpectNear(b->Object().Position(), {turn.x, turn.y + 6});
}

// Each launch ends once, by its own timer: the 20 s timer of an earlier launch does nothing to
// the launch that reuses the object.
TEST_F(Bullet1001Test, AnEarlierLaunchsTimerLeavesTheRelaunchedBulletAlone) {
  BulletBase* b = Fire(Shot({0, 0}, {1, 0}, 0.1f));
  int ends = 0;
  CountEnds(b, ends);
  Run(5);
  b->DoDisappear();
  ASSERT_EQ(Fire(Shot({0, 0}, {1, 0}, 0.1f)), b);
  Run(16);  // past the first launch's 20 s
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(b->IsFlying());
  Run(4.1);  // the second launch's own 20 s
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(b->IsFlying());
}

}  // namespace
}  // namespace sw::test
