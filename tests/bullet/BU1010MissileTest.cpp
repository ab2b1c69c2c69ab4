// The homing missile: it climbs, picks a monster on screen and turns onto it; it ends at once
// without one, when its target dies or leaves the registry, and never flies past ten seconds.
#include <gtest/gtest.h>

#include <cmath>

#include "BulletFixture.h"
#include "bullet/BU1010Missile.h"
#include "platform/scene/SceneObject.h"

namespace sw::test {
namespace {

class BU1010MissileTest : public BulletFixture {
 protected:
  BU1010Missile* Missile(Vec2 at, float speed) {
    auto* b = dynamic_cast<BU1010Missile*>(Fire(Shot(at, {0, 0}, speed, 3, Camp::Friendly), BulletID::Missile));
    EXPECT_NE(b, nullptr);
    return b;
  }
  using State = BU1010Missile::MoveState;
};

TEST_F(BU1010MissileTest, ItClimbsThenHomesOntoAMonsterOnScreenAndStrikesItOnce) {
  Target& foe = MakeTarget(Type::Monster, Camp::Enemy, {3, 5}, "Monster", 0.4f);
  // Off screen, and of another type: never chosen.
  MakeTarget(Type::Monster, Camp::Enemy, {3, 30}, "Monster", 0.4f);
  MakeTarget(Type::Stone, Camp::Neutral, {-2, 2}, "Prop", 0.4f);
  BU1010Missile* m = Missile({0, 0}, 6);
  int ends = 0;
  CountEnds(m, ends);
  Run(0.3);
  EXPECT_EQ(m->State(), State::MoveUp);
  EXPECT_NEAR(m->Object().Rotation(), 90, 1e-3);
  EXPECT_NEAR(m->Object().Position().y, 1.8f, 0.15f);
  Run(0.25);
  EXPECT_EQ(m->State(), State::Follow);
  EXPECT_EQ(m->Target(), foe.InstanceID());
  Run(3);
  EXPECT_EQ(foe.blows, 1);
  EXPECT_EQ(foe.damage, 3);
  EXPECT_EQ(foe.hitPoint.xy(), Vec2(3, 5));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(m->Target(), 0);
}

TEST_F(BU1010MissileTest, ItEndsWithoutAStrikeWhenThereIsNoTargetOrItsTargetIsLost) {
  enum class Loss { NoneOnScreen, Dies, Unregistered };
  for (Loss loss : {Loss::NoneOnScreen, Loss::Dies, Loss::Unregistered}) {
    Target* foe = loss == Loss::NoneOnScreen ? nullptr : &MakeTarget(Type::Monster, Camp::Enemy, {0, 8}, "Monster", 0.4f);
    BU1010Missile* m = Missile({0, 0}, 2);
    Run(0.55);
    if (!foe) {
      // Ends right after its climb.
      EXPECT_FALSE(m->IsFlying());
      continue;
    }
    ASSERT_EQ(m->Target(), foe->InstanceID());
    if (loss == Loss::Dies) {
      foe->SetState(ActorBase::State::Die);
    } else {
      engine_->Destroy(&foe->Object());
    }
    Run(2.0 / 60);
    EXPECT_FALSE(m->IsFlying()) << static_cast<int>(loss);
    EXPECT_FALSE(InUse(BulletID::Missile, m));
    EXPECT_EQ(foe->blows, 0);
  }
}

TEST_F(BU1010MissileTest, AMissileCirclingItsTargetEndsQuietlyTenSecondsAfterLaunch) {
  // A target that keeps two units to the missile's right: it chases it round and round.
  Target& foe = MakeTarget(Type::Monster, Camp::Enemy, {2, 0}, "Monster", 0.2f);
  BU1010Missile* m = Missile({0, 0}, 8);
  int ends = 0;
  CountEnds(m, ends);
  bool finite = true;
  for (int i = 0; i < 590; ++i) {
    foe.Object().SetPosition(m->Object().Position() + Vec2{2, 0});
    engine_->RunFrames(1);
    const Vec2 p = m->Object().Position();
    finite = finite && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(m->Object().Rotation());
  }
  EXPECT_TRUE(finite);
  EXPECT_EQ(m->State(), State::Follow);
  EXPECT_EQ(ends, 0);
  for (int i = 0; i < 12 && ends == 0; ++i) {
    foe.Object().SetPosition(m->Object().Position() + Vec2{2, 0});
    engine_->RunFrames(1);
  }
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(foe.blows, 0);
  EXPECT_EQ(m->State(), State::None);
  // The quiet end is a puff, not the strike's sound.
  const ZKPool<EffectBase>* puffs = effects_->Pool(GTable::EffectID::Disappear1);
  ASSERT_NE(puffs, nullptr);
  EXPECT_EQ(puffs->Items().size(), 1u);
}

}  // namespace
}  // namespace sw::test
