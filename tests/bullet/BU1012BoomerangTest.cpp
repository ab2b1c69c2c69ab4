// The boomerang: out along its direction for Time seconds, back to its return node, striking
// every enemy it passes both ways.
#include <gtest/gtest.h>

#include "BulletFixture.h"
#include "bullet/BU1012Boomerang.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

class BU1012BoomerangTest : public BulletFixture {
 protected:
  BU1012Boomerang* Throw(SceneObject& origin, Vec2 dir, float speed, float time) {
    BulletBase::Info info = Shot(origin.Position(), dir, speed, 2, Camp::Friendly);
    info.Extra = BU1012Boomerang::ExtraData{time, ObjectRef(&origin)};
    auto* b = dynamic_cast<BU1012Boomerang*>(Fire(info, BulletID::Boomerang));
    EXPECT_NE(b, nullptr);
    return b;
  }
};

TEST_F(BU1012BoomerangTest, ItStrikesThreeMonstersOutAndAgainBackAndEndsAtItsOrigin) {
  SceneObject& origin = engine_->CreateObject("Origin");
  // Out along x for 1 s at 4 units a second: it turns at x = 4.
  BU1012Boomerang* b = Throw(origin, {1, 0}, 4, 1);
  int ends = 0;
  CountEnds(b, ends);
  std::vector<Target*> foes;
  for (float x : {1.f, 2.f, 3.f}) foes.push_back(&MakeTarget(Type::Monster, Camp::Enemy, {x, 0}, "Monster", 0.2f));
  Target& own = MakeTarget(Type::Monster, Camp::Friendly, {1.5f, 0}, "Monster", 0.2f);
  MakeTarget(Type::Stone, Camp::Neutral, {2.5f, 0}, "Prop", 0.2f);  // passed through

  Run(0.95);
  EXPECT_EQ(b->State(), BU1012Boomerang::MoveState::Out);
  EXPECT_NEAR(b->Object().Position().x, 3.8f, 0.1f);
  for (Target* foe : foes) EXPECT_EQ(foe->blows, 1);
  Run(0.1);
  EXPECT_EQ(b->State(), BU1012Boomerang::MoveState::Back);
  // The origin moves meanwhile: the boomerang comes back to where it is now.
  origin.SetPosition({0, -0.4f});
  Run(0.5);
  EXPECT_TRUE(b->IsFlying());
  Run(0.9);
  for (Target* foe : foes) {
    EXPECT_EQ(foe->blows, 2);
    EXPECT_EQ(foe->by, Type::Bullet);
  }
  EXPECT_EQ(own.blows, 0);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(b->State(), BU1012Boomerang::MoveState::None);
  EXPECT_FALSE(b->Object().ActiveSelf());
}

TEST_F(BU1012BoomerangTest, WithItsOriginGoneOrNoSpeedItStillEnds) {
  SceneObject& origin = engine_->CreateObject("Origin");
  BU1012Boomerang* lost = Throw(origin, {0, 1}, 3, 0.2f);
  int lostEnds = 0;
  CountEnds(lost, lostEnds);
  engine_->Destroy(&origin);
  Run(0.5);
  EXPECT_EQ(lostEnds, 1);

  SceneObject& home = engine_->CreateObject("Home");
  home.SetPosition({5, 5});
  BU1012Boomerang* stuck = Throw(home, {1, 0}, 0, 0.2f);
  int stuckEnds = 0;
  CountEnds(stuck, stuckEnds);
  home.SetPosition({6, 5});  // never reached at speed 0
  Run(BU1012Boomerang::kLifeTime - 0.5);
  EXPECT_EQ(stuckEnds, 0);
  Run(1);
  EXPECT_EQ(stuckEnds, 1);
}

}  // namespace
}  // namespace sw::test
