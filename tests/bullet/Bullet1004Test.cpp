// Row 1004 has no shooter of its own: its template is a plain straight flyer with its own pool.
#include <gtest/gtest.h>

#include "BulletFixture.h"
#include "bullet/Bullet1001.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

class Bullet1004Test : public BulletFixture {};

TEST_F(Bullet1004Test, TheRowResolvesToAStraightFlyerOfItsOwnKindAndArt) {
  BulletBase* b = Fire(Shot({0, 0}, {1, 0}, 3, 2), BulletID::Monster1202);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(dynamic_cast<Bullet1001*>(b), nullptr);
  EXPECT_EQ(b->BulletID, BulletID::Monster1202);
  EXPECT_TRUE(log_.Warnings().empty());
  auto* look = b->Object().GetComponentInChildren<SpriteRenderer>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->sprite, "bul_1004");
  int ends = 0;
  CountEnds(b, ends);
  Run(1);
  EXPECT_NEAR(b->Object().Position().x, 3, 0.1f);
  Target& foe = MakeTarget(Type::Role, Camp::Friendly, {4.5f, 0}, "Role", 0.3f);
  Run(0.5);
  EXPECT_EQ(foe.blows, 1);
  EXPECT_EQ(ends, 1);
  // Back in its own pool, apart from the plain shot's.
  EXPECT_FALSE(InUse(BulletID::Monster1202, b));
  EXPECT_EQ(Bullets().Pool(BulletID::Monster1101), nullptr);
  EXPECT_EQ(Bullets().GetEffect(BulletID::Monster1202), b);
}

}  // namespace
}  // namespace sw::test
