/*
 * Checks the monsters that exist to give something: flowers that spill hearts, turn into a bullet
 * or fly off and fade, and a carrier that drops the bead it shows. Each test breaks its monster
 * with BeAttack and follows the result into the drop pools, the bullet pool or the monster's own
 * nodes. Rewards appear during the blow itself, while landing, sliding, fading and removal need
 * frames to run, so the order of checks and Run calls matters.
 */
#include <gtest/gtest.h>

#include "MonsterFixture.h"
#include "actor/ActorAttribute.h"
#include "actor/ActorManager.h"
#include "bullet/BulletManager.h"
#include "bullet/BulletTanTanHua.h"
#include "fx/ActionJump.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterRenderer101.h"
#include "monster/MonsterSkill103.h"
#include "monster/MonsterSkill201.h"
#include "pickup/DropBead.h"
#include "pickup/DropManager.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventKey.h"
#include "tables/GTableBead.h"
#include "tables/GTableData.h"

namespace sw::monster_test {
namespace {

using Type = ActorBase::Type;
using Camp = ActorBase::Camp;

// Counts the drops of one kind now in use; a null pool is read as zero.
int InUse(GTable::DropID id) {
  const auto* pool = DropManager::Instance()->Pool(id);
  return pool ? static_cast<int>(pool->InUseCount()) : 0;
}

// Adds a bullet manager to the monster fixture, since the bouncing flower carries on as a pooled
// bullet after it is struck.
class BonusFixture : public MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    bullets_ = &engine().CreateObject("BulletManager").AddComponent<BulletManager>();
  }
  // Returns the first flying bullet of the flower's pool, or null if there is none. Pool items may
  // be idle, so each is asked whether it flies. Callers keep the pointer, because the search is
  // only sure to find the bullet while it is in flight.
  BulletTanTanHua* Flower() const {
    const auto* pool = bullets_->Pool(GTable::BulletID::Hua103);
    if (!pool) return nullptr;
    for (BulletBase* b : pool->Items()) {
      if (b->IsFlying()) return dynamic_cast<BulletTanTanHua*>(b);
    }
    return nullptr;
  }
  BulletManager* bullets_ = nullptr;
};

// The heart and bead flowers leave at the end of the frame, after the blow that broke them has
// finished: the combo still counts and the rewards lie where they stood.
TEST_F(BonusFixture, TheHeartFlowerSpillsItsHeartsAndGoesAfterTheBlow) {
  MonsterActor& m = Make(102, {1, 2});
  // Saved up front: after the next frame the monster is gone and must not be touched through the
  // reference.
  const int key = m.InstanceID();
  EventLog& combo = Log(GEventKey::COMBO_ADD);
  m.BeAttack(1, {1, 1.6f}, Type::Weapon);
  // Still readable here, because removal waits for the end of the frame.
  EXPECT_EQ(m.ActorState, ActorBase::State::Die);
  EXPECT_EQ(InUse(GTable::DropID::Heart), 2);  // the row's Heart
  EXPECT_GE(Fragments(), 1);
  EXPECT_EQ(combo.args, std::vector<int>{1});
  // One frame is enough for the removal; the hearts must survive it.
  Run(1.0 / 60);
  EXPECT_EQ(ActorManager::Instance()->GetActor(key), nullptr);
  EXPECT_EQ(InUse(GTable::DropID::Heart), 2);
}

TEST_F(BonusFixture, TheBouncingFlowerLiesStillUntilBattedIntoANeighbour) {
  MonsterActor& flower = Make(103, {0, 0});
  MonsterActor& neighbour = Make(1101, {1.5f, 0});
  flower.BeAttack(1, {-0.3f, 0}, Type::Weapon);
  BulletTanTanHua* bullet = Flower();
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->ActorCamp, Camp::Friendly);
  EXPECT_EQ(bullet->GetInfo().OwerID, 0);
  EXPECT_EQ(bullet->GetInfo().Atk, 3);
  EXPECT_FLOAT_EQ(bullet->GetInfo().Speed, 4);
  EXPECT_FLOAT_EQ(bullet->SpeedDecelerate(), 6);
  // Time for the hop to end. The bullet must come to rest at its starting x, or the blade placed
  // below would miss it.
  Run(1.2);
  ASSERT_TRUE(bullet->IsLanded());
  EXPECT_FLOAT_EQ(bullet->Speed(), 0);
  EXPECT_NEAR(bullet->GetPosition().x, 0, 1e-4);

  // The role's blade touches it from the left: it slides right into the shooter.
  Target("Blade", Type::Weapon, {-0.35f, 0}, Camp::Friendly, "RoleWeapon", true, 0.2f);
  // Starting at 4 units a second and losing 6 per second, two frames leave about 3.8, hence the
  // bound of 3.
  Run(2.0 / 60);
  EXPECT_GT(bullet->Speed(), 3);
  EXPECT_GT(bullet->MoveDir().x, 0.9f);
  Run(1.0);
  EXPECT_EQ(neighbour.ActorAttribute->Life, 0);
  EXPECT_EQ(neighbour.ActorState, ActorBase::State::Die);
  // It bounced back off the monster and kept slowing down.
  EXPECT_LT(bullet->MoveDir().x, 0);
}

// The bead is settled by the time the monster is made, so the icon can show it, and the drop must
// be that same bead and not a new pick.
TEST_F(BonusFixture, TheCarrierShowsTheBeadItDrops) {
  MonsterActor& m = Make(201, {0, 1});
  auto* skill = dynamic_cast<MonsterSkill201*>(m.Skill());
  ASSERT_NE(skill, nullptr);
  const GTable::BeadID bead = skill->BeadID();
  ASSERT_NE(bead, GTable::BeadID::None);
  const SpriteRenderer* icon = skill->_icon.Get();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->Object().ActiveInHierarchy());
  EXPECT_EQ(icon->sprite, GTableData::Instance()->DBead().Info(bead).Icon);

  m.BeAttack(1, {0, 0.6f}, Type::Weapon);
  EXPECT_EQ(InUse(GTable::DropID::Bead), 0);  // one blow short
  const ClipPlayer* clips = m.ActorNode().GetComponentInChildren<ClipPlayer>();
  EXPECT_TRUE(clips->IsPlaying("Monster201Hit"));
  // Outlasts both the hit clip and the strike guard, so the idle clip is back and the second blow
  // counts.
  Run(0.35);
  EXPECT_TRUE(clips->IsPlaying("Monster201Idle"));
  m.BeAttack(1, {0, 0.6f}, Type::Weapon);
  const auto* pool = DropManager::Instance()->Pool(GTable::DropID::Bead);
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->InUseCount(), 1u);
  for (DropBase* d : pool->Items()) {
    // The pool may also hold idle items, so only the active one is compared.
    if (auto* dropped = dynamic_cast<DropBead*>(d); dropped && dropped->Object().ActiveSelf()) {
      EXPECT_EQ(dropped->BeadID(), bead);
    }
  }
}

TEST_F(BonusFixture, ACarrierWithNoBeadInTheTableShowsAndDropsNothing) {
  // Emptied before the monster is made, because the carrier already has its bead when Make
  // returns.
  const_cast<GTable::GTableBead&>(GTableData::Instance()->DBead()).InitData(R"({"Items": []})");
  MonsterActor& m = Make(201);
  auto* skill = dynamic_cast<MonsterSkill201*>(m.Skill());
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->BeadID(), GTable::BeadID::None);
  // The icon node still exists in the model; it is only switched off.
  EXPECT_FALSE(skill->_icon.Get()->Object().ActiveSelf());
  // More than the two points of damage that break a carrier, so the missing drop is not due to it
  // surviving.
  m.BeAttack(5, {0, -0.4f}, Type::Weapon);
  EXPECT_EQ(m.ActorState, ActorBase::State::Die);
  EXPECT_EQ(InUse(GTable::DropID::Bead), 0);
}

TEST_F(BonusFixture, ThePlainFlowerFliesFromTheBlowAndFadesWhereItLands) {
  MonsterActor& m = Make(101, {0, 0});
  auto* look = dynamic_cast<MonsterRenderer101*>(m.Renderer());
  ASSERT_NE(look, nullptr);
  // Struck from straight below, so the flight should have no sideways part.
  m.BeAttack(1, {0, -0.3f}, Type::Weapon);
  // The living look and its shadow give way to a separate node that does the flying.
  EXPECT_FALSE(look->_nodeRenderer.Get()->ActiveSelf());
  EXPECT_FALSE(look->_nodeShadow.Get()->ActiveSelf());
  SceneObject* dead = look->_nodeDie.Get();
  ASSERT_TRUE(dead->ActiveSelf());
  // The two waits bracket the landing: still in the air at 1.4 s, down by 1.6 s.
  Run(1.4);
  EXPECT_FALSE(look->IsLanded());
  Run(0.2);
  ASSERT_TRUE(look->IsLanded());
  // Straight up, away from a blow from below, one to two units.
  const Vec2 at = dead->Position() - m.ActorNode().Position();
  // Measured from the monster's own node, which gives the length of the flight wherever the
  // monster stood.
  EXPECT_NEAR(at.x, 0, 1e-3);
  EXPECT_GE(at.y, 1 - 1e-3);
  EXPECT_LE(at.y, 2 + 1e-3);
  // The body stays, fading.
  Run(1.2);
  // Only the sprite's alpha drops; the monster's node stays active meanwhile.
  const SpriteRenderer* body = look->_actionDieJump.Get()->Object().GetComponent<SpriteRenderer>();
  EXPECT_LT(body->color.a, 0.8f);
  EXPECT_TRUE(m.ActorNode().ActiveSelf());
}

}  // namespace
}  // namespace sw::monster_test
