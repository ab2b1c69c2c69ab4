// The pieces that act beside the role: the elephant's nose, the mosquito's bites and the bull's
// charge at the grass.
#include <gtest/gtest.h>

#include <cmath>

#include "EquipPieceFixture.h"
#include "equip/EquipElephant.h"
#include "equip/EquipMosquito.h"
#include "equip/EquipMountainBull.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"

namespace sw::equip_test {
namespace {

using GTable::EquipFactor;
using GTable::EquipID;
using Type = ActorBase::Type;

class ElephantTest : public EquipPieceFixture {
 protected:
  void SetUp() override {
    EquipPieceFixture::SetUp();
    elephant_ = &Wear<EquipElephant>(EquipID::Elephant);
    n_ = elephant_->Data().Attack;
    ASSERT_GT(n_, 1);
    ASSERT_GE(elephant_->Data().DamageRadius, 3.5f);
  }
  void Hits(int count) {
    for (int i = 0; i < count; ++i) role_->DoEquipFactor(EquipFactor::Attack);
  }
  EquipElephant* elephant_ = nullptr;
  int n_ = 0;
};

// The nearest monster strictly to its left within range; the right side, grass and the dead do
// not count.
TEST_F(ElephantTest, EveryNthHitSwingsTheNoseAtTheNearestMonsterOnItsLeft) {
  Dummy& near = MakeDummy("Near", Type::Monster, {-2, 1});
  Dummy& far = MakeDummy("Far", Type::Monster, {-3, 0});
  Dummy& right = MakeDummy("Right", Type::Monster, {1, 0});
  Dummy& grass = MakeDummy("Grass", Type::Grass, {-1, 0});
  Dummy& dead = MakeDummy("Dead", Type::Monster, {-1, -0.5f});
  dead.SetState(ActorBase::State::Die);
  Run(0.05);

  Hits(n_ - 1);
  Run(0.5);
  EXPECT_EQ(near.blows + far.blows + right.blows + grass.blows + dead.blows, 0);
  EXPECT_EQ(elephant_->Counter(), n_ - 1);

  Hits(1);
  EXPECT_EQ(elephant_->Counter(), 0);
  EXPECT_EQ(elephant_->TargetID(), near.InstanceID());
  EXPECT_TRUE(elephant_->_clip->IsPlaying(elephant_->_clipName));
  const float toNear = Vec2::SignedAngle({1, 0}, Vec2{-2, 1}.Normalized());
  EXPECT_NEAR(std::fabs(WrapAngle(elephant_->_nodeNose->Rotation() - toNear)), 0, 0.01f);
  EXPECT_EQ(near.blows, 0) << "the blow waits for the clip's attack event";
  Run(0.5);
  EXPECT_EQ(near.blows, 1);
  EXPECT_EQ(near.damage, elephant_->Data().Damage);
  EXPECT_EQ(near.by, Type::Role);
  EXPECT_EQ(far.blows + right.blows + grass.blows + dead.blows, 0);
  EXPECT_EQ(elephant_->TargetID(), 0);
}

TEST_F(ElephantTest, WithMonstersOnlyOnItsRightTheCountIsSpentOnNothing) {
  Dummy& right = MakeDummy("Right", Type::Monster, {1.5f, 0});
  Dummy& above = MakeDummy("Above", Type::Monster, {0, 2});  // not strictly left either
  Run(0.05);
  Hits(n_);
  EXPECT_EQ(elephant_->Counter(), 0);
  EXPECT_EQ(elephant_->TargetID(), 0);
  Run(0.5);
  EXPECT_EQ(right.blows + above.blows, 0);
  // The next strike takes a full count again.
  Dummy& left = MakeDummy("Left", Type::Monster, {-1.5f, 0});
  Run(0.05);
  Hits(n_ - 1);
  Run(0.5);
  EXPECT_EQ(left.blows, 0);
  Hits(1);
  Run(0.5);
  EXPECT_EQ(left.blows, 1);
}

TEST_F(ElephantTest, AMonsterThatDiesOrGoesBeforeTheAttackEventIsSpared) {
  Dummy& dying = MakeDummy("Dying", Type::Monster, {-1.5f, 0});
  Run(0.05);
  Hits(n_);
  dying.SetState(ActorBase::State::Die);
  Run(0.5);
  EXPECT_EQ(dying.blows, 0);

  Dummy& going = MakeDummy("Going", Type::Monster, {-1.5f, 1});
  Run(0.05);
  Hits(n_);
  ASSERT_EQ(elephant_->TargetID(), going.InstanceID());
  engine().Destroy(&going.Object());
  Run(0.5);
  EXPECT_EQ(elephant_->TargetID(), 0);
}

// A new swing before the last one's event lands the last one first: no count is lost.
TEST_F(ElephantTest, ASwingInTheAirLandsBeforeTheNextOneStarts) {
  Dummy& first = MakeDummy("First", Type::Monster, {-1.5f, 0});
  Run(0.05);
  Hits(n_);
  first.Object().SetPosition({-3.2f, 0});
  Dummy& second = MakeDummy("Second", Type::Monster, {-1, 0.5f});
  Run(1.0 / 60);
  Hits(n_);
  EXPECT_EQ(first.blows, 1);
  EXPECT_EQ(elephant_->TargetID(), second.InstanceID());
  Run(0.5);
  EXPECT_EQ(first.blows, 1);
  EXPECT_EQ(second.blows, 1);
}

class MosquitoTest : public EquipPieceFixture {
 protected:
  void SetUp() override {
    EquipPieceFixture::SetUp();
    mosquito_ = &Wear<EquipMosquito>(EquipID::Mosquito);
    ASSERT_GT(mosquito_->Data().RotationSpeed, 0);
    ASSERT_GT(mosquito_->Data().Number, 1);
  }
  SceneObject& Sprite() { return *mosquito_->_nodeSprite.Get(); }
  // Game seconds for one turn round the role.
  double Turn() const { return 360.0 / mosquito_->Data().RotationSpeed; }
  EquipMosquito* mosquito_ = nullptr;
};

TEST_F(MosquitoTest, ItCirclesTheRoleUprightFacingItsWay) {
  const float r = mosquito_->Data().Radius;
  const float speed = mosquito_->Data().RotationSpeed;
  EXPECT_TRUE(mosquito_->Factors().empty());
  for (double t : {0.25, 0.5, 0.75}) {
    SCOPED_TRACE(testing::Message() << "turned " << t << " of a circle");
    Run(Turn() * 0.25);
    const float angle = mosquito_->Angle();
    EXPECT_NEAR(angle, static_cast<float>(360 * t), speed / 60 + 0.01f);
    const float rad = angle * 3.14159265f / 180;
    const Vec2 at = Sprite().Position();
    EXPECT_NEAR(at.x, r * std::cos(rad), 0.01f);
    EXPECT_NEAR(at.y, r * std::sin(rad), 0.01f);
    EXPECT_NEAR(std::fabs(WrapAngle(Sprite().Rotation())), 0, 0.01f);
    EXPECT_EQ(mosquito_->_renderer->flipX, std::fmod(angle, 360.f) > 180);
  }
}

// Bites deal nothing; one that has begun ignores other monsters until it ends; every Number
// bites leave one heart at the mosquito.
TEST_F(MosquitoTest, EveryNumberBitesLeaveAHeartAndNoBiteHurts) {
  Dummy& a = MakeDummy("A", Type::Monster, {0, mosquito_->Data().Radius}, 0.3f);
  Dummy& b = MakeDummy("B", Type::Monster, {-0.3f, mosquito_->Data().Radius}, 0.3f);
  MakeDummy("Grass", Type::Grass, {0, -mosquito_->Data().Radius}, 0.3f);
  const int n = mosquito_->Data().Number;
  // It meets the monsters a fifth of a turn in, once a turn.
  Run(Turn() * (n - 1));
  EXPECT_EQ(mosquito_->BiteCount(), n - 1) << "one bite per pass: the second monster came mid-bite";
  EXPECT_EQ(Drops(GTable::DropID::Heart), 0u);
  Run(Turn());
  EXPECT_EQ(mosquito_->BiteCount(), 0);
  EXPECT_EQ(Drops(GTable::DropID::Heart), 1u);
  EXPECT_EQ(a.blows + b.blows, 0);
  EXPECT_FLOAT_EQ(Sprite().LocalScale().x, 1);
}

class MountainBullTest : public EquipPieceFixture {
 protected:
  void SetUp() override {
    EquipPieceFixture::SetUp();
    bull_ = &Wear<EquipMountainBull>(EquipID::MountainBull);
    n_ = bull_->Data().MowGrass;
    ASSERT_GT(n_, 1);
    ASSERT_GE(bull_->Data().Radius, 3.f);
    ASSERT_GT(bull_->Data().ExtraStar, 0);
  }
  void Mow(int count) {
    for (int i = 0; i < count; ++i) role_->DoEquipFactor(EquipFactor::MowGrass);
  }
  Vec2 BullAt() { return bull_->_bull->Position(); }
  EquipMountainBull* bull_ = nullptr;
  int n_ = 0;
};

TEST_F(MountainBullTest, EveryNthCutSendsTheBullToAGrassAndBackOnItsRope) {
  Dummy& grass = MakeDummy("Grass", Type::Grass, {-3, 0});
  MakeDummy("Monster", Type::Monster, {2, 0});
  Run(0.05);
  Mow(n_ - 1);
  EXPECT_FALSE(bull_->IsBusy());
  EXPECT_FALSE(bull_->_node->ActiveSelf());
  Mow(1);
  EXPECT_TRUE(bull_->IsBusy());
  EXPECT_EQ(bull_->GrassID(), grass.InstanceID());
  EXPECT_TRUE(bull_->_node->ActiveSelf());
  Run(0.3);
  // On its way: the rope spans the piece to the bull, the bull upright on the left.
  const Vec2 piece = bull_->Object().Position();
  EXPECT_NEAR(bull_->_rope->size.x, Vec2::Distance(BullAt(), piece), 0.01f);
  EXPECT_TRUE(bull_->_bullRenderer->flipY);
  Mow(n_);  // cuts while it is out are not counted
  EXPECT_EQ(bull_->Counter(), 0);
  Run(1);
  EXPECT_EQ(grass.dies, 1);
  EXPECT_EQ(Drops(GTable::DropID::StarFragment), static_cast<size_t>(bull_->Data().ExtraStar));
  Run(1);
  EXPECT_FALSE(bull_->IsBusy());
  EXPECT_FALSE(bull_->_node->ActiveSelf());
}

// The grass is gone or cut on the way: the bull still reaches where it stood and spills its
// fragments there, and a grass already dead is not killed again.
TEST_F(MountainBullTest, AGrassCutOnTheWayStillYieldsItsFragmentsAndDiesOnce) {
  Dummy& grass = MakeDummy("Grass", Type::Grass, {-3, 1});
  Run(0.05);
  Mow(n_);
  Run(0.1);
  grass.SetState(ActorBase::State::Die);
  Run(0.7);
  EXPECT_EQ(grass.dies, 1);
  EXPECT_EQ(Drops(GTable::DropID::StarFragment), static_cast<size_t>(bull_->Data().ExtraStar));
  Run(1.5);
  ASSERT_FALSE(bull_->IsBusy());

  Dummy& other = MakeDummy("Other", Type::Grass, {2, -2});
  Run(0.05);
  Mow(n_);
  Run(0.1);
  engine().Destroy(&other.Object());
  Run(0.7);
  EXPECT_EQ(Drops(GTable::DropID::StarFragment), 2u * bull_->Data().ExtraStar);
  EXPECT_EQ(bull_->GetPhase(), EquipMountainBull::Phase::Back);
}

TEST_F(MountainBullTest, WithNoGrassNearItLooksAgainEveryHalfSecond) {
  MakeDummy("FarGrass", Type::Grass, {bull_->Data().Radius + 2, 0});
  Run(0.05);
  Mow(n_);
  Run(2);
  EXPECT_TRUE(bull_->IsBusy());
  EXPECT_EQ(bull_->GetPhase(), EquipMountainBull::Phase::Search);
  EXPECT_FALSE(bull_->_node->ActiveSelf());
  Dummy& grass = MakeDummy("Grass", Type::Grass, {0, 2});
  Run(0.55);
  EXPECT_EQ(bull_->GrassID(), grass.InstanceID());
  Run(1);
  EXPECT_EQ(grass.dies, 1);
}

}  // namespace
}  // namespace sw::equip_test
