// The effect manager: effects by id from one pool per id, back to their pool when they end.
#include <gtest/gtest.h>

#include <vector>

#include "EffectFixture.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

using GTable::EffectID;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class EffectManagerTest : public EffectFixture {};

TEST_F(EffectManagerTest, AddEffectPlacesAndShowsAPooledEffect) {
  EffectBase* e = Effects().AddEffect(EffectID::Disappear1, {1.5f, -2});
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->Object().ActiveSelf());
  EXPECT_TRUE(e->IsPlaying());
  EXPECT_EQ(e->Object().Position(), (Vec2{1.5f, -2}));
  EXPECT_EQ(e->Object().Parent(), &Effects().Object());
  EXPECT_TRUE(InUse(Effects().Pool(EffectID::Disappear1), e));
  // Pool only looks a pool up: asking for an id that has not been requested gives null and makes
  // nothing.
  EXPECT_EQ(Effects().Pool(EffectID::Hit_Boom_1), nullptr) << "pools are made on first request";
}

TEST_F(EffectManagerTest, GetEffectNeitherPlacesNorShows) {
  EffectBase* e = Effects().GetEffect(EffectID::Boom_3);
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->Object().ActiveSelf());
  EXPECT_FALSE(e->IsPlaying());
  // The effect counts as in use although it is hidden, so a second request cannot hand out the
  // same object before the caller shows it.
  EXPECT_TRUE(InUse(Effects().Pool(EffectID::Boom_3), e));
}

TEST_F(EffectManagerTest, TwoInOneFrameAreTwoObjectsAndBothComeBack) {
  EffectBase* a = Effects().AddEffect(EffectID::Hit_Boom_1, {0, 0});
  EffectBase* b = Effects().AddEffect(EffectID::Hit_Boom_1, {0, 0});
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  // One second outlasts this effect. Both were added in the same frame and play equally long, so
  // the pool has to take back two effects that end together.
  Run(1);
  const auto* pool = Effects().Pool(EffectID::Hit_Boom_1);
  EXPECT_TRUE(pool->Items().empty());
  EXPECT_EQ(pool->IdleCount(), 2u);
  EXPECT_FALSE(a->Object().ActiveSelf());
  EXPECT_FALSE(b->Object().ActiveSelf());
  // Reused oldest first, nothing new made.
  EXPECT_EQ(Effects().AddEffect(EffectID::Hit_Boom_1, {0, 0}), a);
  EXPECT_EQ(Effects().AddEffect(EffectID::Hit_Boom_1, {0, 0}), b);
  // Made counts the manager's children, which pooled effects remain while idle, so 2 means that
  // both requests were met by reuse.
  EXPECT_EQ(Made(), 2u);
}

TEST_F(EffectManagerTest, APoolThatRunsDryGrows) {
  std::vector<EffectBase*> first;
  for (int i = 0; i < 3; ++i) first.push_back(Effects().AddEffect(EffectID::Landing_1, {0, 0}));
  EXPECT_EQ(Made(), 3u);
  Run(1);
  ASSERT_EQ(Effects().Pool(EffectID::Landing_1)->IdleCount(), 3u);
  std::vector<EffectBase*> second;
  for (int i = 0; i < 5; ++i) second.push_back(Effects().AddEffect(EffectID::Landing_1, {0, 0}));
  EXPECT_EQ(Made(), 5u) << "three reused, two made";
  // The idle effects come back in the order they were first added, ahead of the two new ones.
  EXPECT_EQ(std::vector<EffectBase*>(second.begin(), second.begin() + 3), first);
  for (EffectBase* e : second) EXPECT_TRUE(e->IsPlaying());
  Run(1);
  EXPECT_EQ(Effects().Pool(EffectID::Landing_1)->IdleCount(), 5u);
}

// Regression: the end handler used to pick the pool by the id the effect carries, so a template
// whose EffectID disagreed with its table row leaked into a foreign pool (or none).
TEST_F(EffectManagerTest, AnEffectGoesBackToThePoolItCameFromWhateverIdItCarries) {
  EffectBase* e = Effects().AddEffect(EffectID::Disappear1, {0, 0});
  ASSERT_NE(e, nullptr);
  // Changed while the effect is playing, so the carried id and the pool it came from disagree when
  // the end handler runs.
  e->EffectID = EffectID::Boom_4;
  Run(1);
  EXPECT_FALSE(e->Object().ActiveSelf());
  EXPECT_EQ(Effects().Pool(EffectID::Disappear1)->IdleCount(), 1u);
  // Ending must not create a pool for the carried id either.
  EXPECT_EQ(Effects().Pool(EffectID::Boom_4), nullptr);
  EXPECT_EQ(Effects().AddEffect(EffectID::Disappear1, {0, 0}), e);
  EXPECT_EQ(Made(), 1u);
}

TEST_F(EffectManagerTest, AnIdWithoutATableRowYieldsNoneAndSaysSoOnce) {
  EXPECT_EQ(Effects().AddEffect(EffectID::None, {0, 0}), nullptr);
  EXPECT_EQ(Effects().GetEffect(static_cast<EffectID>(4242)), nullptr);
  EXPECT_EQ(Effects().AddEffect(EffectID::None, {0, 0}), nullptr);
  // None was asked for twice but is reported once. The log was cleared at the end of SetUp, so the
  // count covers these calls alone.
  EXPECT_EQ(log_.CountWarnings("no row for effect 0 (None)"), 1);
  EXPECT_EQ(log_.CountWarnings("no row for effect 4242"), 1);
  EXPECT_EQ(Made(), 0u);
}

TEST_F(EffectManagerTest, AnEffectMovedOutFromUnderAGoneManagerEndsQuietly) {
  SceneObject& holder = engine_->CreateObject("Holder");
  EffectBase* e = Effects().AddEffect(EffectID::Boom_4, {0, 0});
  ASSERT_NE(e, nullptr);
  // Destroying the manager takes its children with it, so the effect has to move to another parent
  // first to outlive it.
  e->Object().SetParent(&holder);
  engine_->Destroy(&Effects().Object());
  // Long enough for the effect to reach its end, where the handler finds no manager to return it
  // to.
  Run(2);
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_TRUE(e->Object().ActiveSelf()) << "no pool takes it back";
}

}  // namespace
}  // namespace sw::test
