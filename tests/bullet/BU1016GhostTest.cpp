// The ghost: it searches every tenth frame, follows the nearest monster, strikes it and ends;
// a target that dies or leaves the registry sends it back to searching; it ends after 20 s.
#include <gtest/gtest.h>

#include "BulletFixture.h"
#include "bullet/BU1016Ghost.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

class BU1016GhostTest : public BulletFixture {
 protected:
  BU1016Ghost* Ghost(Vec2 at, float range, float speed = 4) {
    BulletBase::Info info = Shot(at, {0, 0}, speed, 3, Camp::Friendly);
    info.Extra = range;
    auto* b = dynamic_cast<BU1016Ghost*>(Fire(info, BulletID::Ghost));
    EXPECT_NE(b, nullptr);
    return b;
  }
};

TEST_F(BU1016GhostTest, WithNoMonsterInRangeItKeepsSearchingAndEndsAfterTwentySeconds) {
  BU1016Ghost* b = Ghost({0, 0}, 3);
  int ends = 0;
  CountEnds(b, ends);
  Target& far = MakeTarget(Type::Monster, Camp::Enemy, {0, 4}, "Monster", 0.3f);
  Run(19.9);
  EXPECT_EQ(b->State(), BU1016Ghost::MoveState::Search);
  EXPECT_EQ(b->Object().Position(), Vec2(0, 0));
  EXPECT_EQ(ends, 0);
  Run(0.2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(far.blows, 0);
  EXPECT_EQ(b->State(), BU1016Ghost::MoveState::None);
}

TEST_F(BU1016GhostTest, ItFollowsTheNearestMonsterStrikesItOnceAndEnds) {
  Target& near = MakeTarget(Type::Monster, Camp::Enemy, {2, 0}, "Monster", 0.3f);
  Target& other = MakeTarget(Type::Monster, Camp::Enemy, {-2.5f, 0}, "Monster", 0.3f);
  MakeTarget(Type::Grass, Camp::Neutral, {0.5f, 0}, "Prop", 0.3f);
  BU1016Ghost* b = Ghost({0, 0}, 3);
  int ends = 0;
  CountEnds(b, ends);
  Run(11.0 / 60);  // a search frame has come
  EXPECT_EQ(b->State(), BU1016Ghost::MoveState::Follow);
  EXPECT_EQ(b->Target(), near.InstanceID());
  Run(0.6);
  EXPECT_EQ(near.blows, 1);
  EXPECT_EQ(near.damage, 3);
  EXPECT_EQ(near.hitPoint.xy(), Vec2(2, 0));
  EXPECT_EQ(ends, 1);
  Run(1);
  EXPECT_EQ(near.blows, 1);
  EXPECT_EQ(other.blows, 0);
}

TEST_F(BU1016GhostTest, ATargetThatDiesOrLeavesTheRegistrySendsItBackToSearching) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "gone" : "dead");
    // Each round far from the other, beyond both ghosts' range.
    const Vec2 base{destroy ? 30.f : 0.f, 0};
    Target& first = MakeTarget(Type::Monster, Camp::Enemy, base + Vec2{3, 0}, "Monster", 0.3f);
    BU1016Ghost* b = Ghost(base, 4, 2);
    int ends = 0;
    CountEnds(b, ends);
    Run(11.0 / 60);
    ASSERT_EQ(b->Target(), first.InstanceID());
    if (destroy) {
      first.Destroy();
    } else {
      first.SetState(ActorBase::State::Die);
    }
    Run(2.0 / 60);
    EXPECT_EQ(b->State(), BU1016Ghost::MoveState::Search);
    EXPECT_EQ(b->Target(), 0);
    const Vec2 stopped = b->Object().Position();
    Run(0.5);
    EXPECT_EQ(b->Object().Position(), stopped);  // a dead one is never found again
    EXPECT_EQ(ends, 0);
    if (!destroy) {
      EXPECT_EQ(first.blows, 0);
    }
  }
}

}  // namespace
}  // namespace sw::test
