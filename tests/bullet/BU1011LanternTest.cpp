// The lantern: it hops up, breaks into a fire that grows, then burns the monsters around it a
// set number of times and ends.
#include <gtest/gtest.h>

#include "BulletFixture.h"
#include "bullet/BU1011Lantern.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

class BU1011LanternTest : public BulletFixture {
 protected:
  BU1011Lantern* Lantern(Vec2 at, float every, int times, int atk = 2) {
    BulletBase::Info info = Shot(at, {0, 0}, 0, atk, Camp::Friendly);
    info.Extra = BU1011Lantern::ExtraData{every, times};
    auto* b = dynamic_cast<BU1011Lantern*>(Fire(info, BulletID::Lantern));
    EXPECT_NE(b, nullptr);
    return b;
  }
};

TEST_F(BU1011LanternTest, ItLandsThreeUnitsUpAndBurnsAtZeroHalfAndOneSecondAfterGrowing) {
  BU1011Lantern* b = Lantern({0, 0}, 0.5f, 3);
  int ends = 0;
  CountEnds(b, ends);
  // Within a unit of where it lands, of another camp; one of its own camp; one too far; one
  // under the launch point, which the hop passes over.
  Target& foe = MakeTarget(Type::Monster, Camp::Enemy, {0.4f, 3.2f}, "Monster", 0.3f);
  Target& own = MakeTarget(Type::Monster, Camp::Friendly, {-0.4f, 3}, "Monster", 0.3f);
  Target& far = MakeTarget(Type::Monster, Camp::Enemy, {0, 4.6f}, "Monster", 0.3f);
  Target& below = MakeTarget(Type::Monster, Camp::Enemy, {0, 0}, "Monster", 0.3f);
  EXPECT_TRUE(b->_nodeLantern->ActiveSelf());
  EXPECT_FALSE(b->_nodeGroundFire->ActiveSelf());

  Run(1.05);  // landed, still growing
  EXPECT_NEAR(b->Object().Position().y, 3, 1e-3);
  EXPECT_FALSE(b->_nodeLantern->ActiveSelf());
  EXPECT_TRUE(b->_nodeGroundFire->ActiveSelf());
  EXPECT_EQ(foe.blows, 0);
  // Burns at 1.3, 1.8 and 2.3 s after the throw.
  const std::vector<std::pair<double, int>> timeline{{1.25, 0}, {1.35, 1}, {1.75, 1}, {1.85, 2}, {2.25, 2}, {2.35, 3}};
  double now = 1.05;
  for (const auto& [t, blows] : timeline) {
    Run(t - now);
    now = t;
    EXPECT_EQ(foe.blows, blows) << "at " << t << " s";
  }
  EXPECT_EQ(ends, 1);
  Run(2);
  EXPECT_EQ(foe.blows, 3);
  EXPECT_EQ(foe.damage, 6);
  EXPECT_EQ(foe.by, Type::Bullet);
  EXPECT_EQ(foe.hitPoint.y, 3);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(own.blows + far.blows + below.blows, 0);
  EXPECT_FALSE(b->Object().ActiveSelf());
}

TEST_F(BU1011LanternTest, ItStopsOnceItsCountReachesOrPassesTheNumber) {
  struct Case {
    int number;
    int burns;
  };
  int ends = 0;
  int launches = 0;
  for (const Case c : {Case{2, 2}, Case{1, 1}, Case{0, 1}, Case{-3, 1}}) {
    SCOPED_TRACE(c.number);
    Target& foe = MakeTarget(Type::Monster, Camp::Enemy, {0, 3}, "Monster", 0.3f);
    BU1011Lantern* b = Lantern({0, 0}, 0.25f, c.number);
    if (launches++ == 0) CountEnds(b, ends);  // the one pooled lantern serves every case
    Run(3);
    EXPECT_EQ(foe.blows, c.burns);
    EXPECT_EQ(ends, launches);
    foe.Object().SetActive(false);
  }
  // Each lantern went back before the next came out: one was enough.
  EXPECT_EQ(Bullets().Pool(BulletID::Lantern)->MadeCount(), 1u);
}

TEST_F(BU1011LanternTest, ARecycledLanternStartsAsANewOne) {
  BU1011Lantern* b = Lantern({0, 0}, 0.1f, 1);
  Run(2);
  ASSERT_FALSE(b->IsFlying());
  BU1011Lantern* again = Lantern({2, 0}, 0.1f, 1);
  ASSERT_EQ(again, b);
  EXPECT_TRUE(b->_nodeLantern->ActiveSelf());
  EXPECT_FALSE(b->_nodeGroundFire->ActiveSelf());
  EXPECT_EQ(b->DamageNumber(), 0);
  Run(0.5);
  EXPECT_NEAR(b->Object().Position().x, 2, 1e-3);
  EXPECT_GT(b->Object().Position().y, 0.5f);  // mid-hop
}

}  // namespace
}  // namespace sw::test
