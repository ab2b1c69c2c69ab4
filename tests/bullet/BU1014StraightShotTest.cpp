// The cactus spike and the pistol shot: turned to their flight, straight on, a 10 s life, a
// silent burst on what they hit, and no rebound.
#include <gtest/gtest.h>

#include "BulletFixture.h"
#include "bullet/BU1014CactusSpikes.h"
#include "bullet/BU1015Pistol.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

class BU1014StraightShotTest : public BulletFixture, public ::testing::WithParamInterface<GTable::BulletID> {};

TEST_P(BU1014StraightShotTest, FacesItsFlightFliesStraightAndEndsAfterTenSeconds) {
  BulletBase* b = Fire(Shot({1, 1}, {0, 1}, 6, 2, Camp::Friendly), GetParam());
  ASSERT_NE(dynamic_cast<BU1014CactusSpikes*>(b), nullptr);
  EXPECT_EQ(b->BulletID, GetParam());
  int ends = 0;
  CountEnds(b, ends);
  EXPECT_NEAR(b->Object().Rotation(), 90, 1e-3);
  Run(0.5);
  EXPECT_NEAR(b->Object().Position().y, 4, 0.06f);
  EXPECT_NEAR(b->Object().Position().x, 1, 1e-3);
  b->Rebounding(Camp::Enemy);  // not a kind that is batted back
  EXPECT_EQ(b->ActorCamp, Camp::Friendly);
  Run(9.4);
  EXPECT_EQ(ends, 0);
  Run(0.2);
  EXPECT_EQ(ends, 1);
}

TEST_P(BU1014StraightShotTest, BurstsOnAMonsterAndAZeroDirectionKeepsItsAngle) {
  BulletBase* first = Fire(Shot({0, 0}, {-1, 0}, 0, 2, Camp::Friendly), GetParam());
  EXPECT_NEAR(std::abs(first->Object().Rotation()), 180, 1e-3);
  first->DoDisappear();
  // The same object again, launched without a direction: still turned as before, nothing NaN.
  BulletBase* b = Fire(Shot({0, 0}, {0, 0}, 5, 3, Camp::Friendly), GetParam());
  ASSERT_EQ(b, first);
  EXPECT_NEAR(std::abs(b->Object().Rotation()), 180, 1e-3);
  Run(0.2);
  EXPECT_EQ(b->Object().Position(), Vec2(0, 0));

  int ends = 0;
  CountEnds(b, ends);
  const size_t booms = effects_->Pool(GTable::EffectID::Boom_3)->InUseCount();
  Target& foe = MakeTarget(Type::Monster, Camp::Enemy, {0, 0.1f}, "Monster", 0.3f);
  Run(0.1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(foe.blows, 1);
  EXPECT_EQ(foe.damage, 3);
  ASSERT_NE(effects_->Pool(GTable::EffectID::Hit_Boom_1), nullptr);
  EXPECT_EQ(effects_->Pool(GTable::EffectID::Boom_3)->InUseCount(), booms + 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BU1014StraightShotTest,
                         ::testing::Values(GTable::BulletID::CactusSpikes, GTable::BulletID::Pistol),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

}  // namespace
}  // namespace sw::test
