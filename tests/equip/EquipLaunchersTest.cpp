// The pieces that launch or strike on their own factors, on a real role with the built bullets:
// the bat and the missile count, the gourd and the hammer charge, the mushroom and the brick
// respond to every occurrence.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "actor/ActorAttribute.h"
#include "actor/ActorBase.h"
#include "actor/ActorCollider.h"
#include "bullet/BU1009Hammer.h"
#include "bullet/BulletManager.h"
#include "equip/EquipBaseballBat.h"
#include "equip/EquipBoomGourd.h"
#include "equip/EquipBoomMushroom.h"
#include "equip/EquipBrick.h"
#include "equip/EquipCon.h"
#include "equip/EquipHammer.h"
#include "equip/EquipMissile.h"
#include "fx/EffectManager.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "shell/GGameConfig.h"
#include "support/GameEngine.h"
#include "support/TestFolder.h"
#include "userdata/GUserData.h"

namespace sw {
namespace {

using GTable::BulletID;
using GTable::EquipFactor;
using GTable::EquipID;
using Type = ActorBase::Type;
using Camp = ActorBase::Camp;

// Uses the built resources directly, so the pieces, their data and their bullets are the real
// ones. A test wears pieces, raises factors on the role and reads the outcome from the bullet
// pools or from the targets' lives, with expected values taken from each piece's own data.
class EquipLaunchersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = test::StartGameEngine(SPINWARD_RESOURCES_DIR, folder_.Path() / "data");
    engine_->Scenes().CreateScene("Test");
    engine_->AddSystem<PhysicsWorld>();
    GGameConfig::Instance().AudioPath = "Audio/none";
    ASSERT_TRUE(test::WaitForPlayerData(*engine_));
    engine_->CreateObject("EffectManager").AddComponent<EffectManager>();
    bullets_ = &engine_->CreateObject("BulletManager").AddComponent<BulletManager>();
    SceneObject* node = engine_->Instantiate("Prefab/Role/RoleBase");
    ASSERT_NE(node, nullptr);
    role_ = node->GetComponent<RoleActor>();
    role_->InitData(1, Camp::Friendly);
    role_->SetPosition(Vec3(0, -3, 0));
    role_->AddWeapon(1);
    // The spinning blade would strike the targets too.
    role_->SetWeaponShow(false);
  }
  void TearDown() override { engine_.reset(); }

  // The run owns `ids`; the role builds its equipment from them once.
  void Own(std::initializer_list<EquipID> ids) {
    for (EquipID id : ids) GUserData::Instance()->DBattle().EquipAdd(id);
    // Builds from what the run owns at this moment, so a test that needs two pieces passes both to
    // one Own call.
    role_->InitEquip();
  }
  // P must be the class that the template of `id` carries. The cast gives null for any other class
  // or for a piece that is not worn, and the check reports it.
  template <class P>
  P& Piece(EquipID id) {
    auto* piece = dynamic_cast<P*>(role_->EquipCon()->Equip(id));
    EXPECT_NE(piece, nullptr);
    return *piece;
  }
  template <class P>
  P& Wear(EquipID id) {
    Own({id});
    return Piece<P>(id);
  }
  void Raise(EquipFactor f, int times = 1, const EquipFactorValue& value = {}) {
    for (int i = 0; i < times; ++i) role_->DoEquipFactor(f, value);
  }
  int Flying(BulletID id) const {
    const ZKPool<BulletBase>* pool = bullets_->Pool(id);
    // A bullet type without a pool counts as none in flight, so tests can ask before the first
    // launch.
    return pool ? static_cast<int>(pool->Items().size()) : 0;
  }
  BulletBase* First(BulletID id) const {
    const ZKPool<BulletBase>* pool = bullets_->Pool(id);
    // Null when there is no pool or it is empty, so callers check it before use.
    return pool && !pool->Items().empty() ? pool->Items().front() : nullptr;
  }
  void Run(double seconds) { engine_->RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

  ActorBase& Actor(const std::string& name, Type type, Vec2 at, Camp camp = Camp::Enemy, int life = 10) {
    SceneObject& o = engine_->CreateObject(name);
    // Monsters go on their own layer; stones and grass share Prop.
    o.SetLayer(engine_->Layers().Index(type == Type::Monster ? "Monster" : "Prop"));
    o.SetPosition(at);
    o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
    o.AddComponent<CircleCollider>().SetRadius(0.3f);
    o.AddComponent<ActorCollider>();
    o.AddComponent<ActorAttribute>().Init(life, 1);
    auto& actor = o.AddComponent<ActorBase>();
    actor.ActorType = type;
    actor.ActorCamp = camp;
    actor.InitActorComponent();
    actor.SetState(ActorBase::State::Idle);
    return actor;
  }
  static int Life(const ActorBase& a) { return a.ActorAttribute->Life; }

  test::TempFolder folder_{"equip_launchers"};
  test::LogCapture log_;
  std::unique_ptr<Engine> engine_;
  // This and the role belong to the engine's scene and dangle once TearDown has reset the engine.
  BulletManager* bullets_ = nullptr;
  RoleActor* role_ = nullptr;
};

TEST_F(EquipLaunchersTest, CountersActOnEveryNthStepAndRestartTheirCount) {
  Own({EquipID::BaseballBat, EquipID::Missile});
  auto& bat = Piece<EquipBaseballBat>(EquipID::BaseballBat);
  auto& missile = Piece<EquipMissile>(EquipID::Missile);
  // The bat rides on the role's back; the missile stays on the controller.
  ASSERT_NE(role_->PointBack, nullptr);
  EXPECT_EQ(bat.Object().Parent(), role_->PointBack);
  EXPECT_EQ(missile.Object().Parent(), &role_->EquipCon()->Object());
  const int combo = bat.Data().Combo;
  const int attack = missile.Data().Attack;
  ASSERT_GT(combo, 1);
  ASSERT_GT(attack, 1);

  // The flying field is the total in flight after the steps, not the number those steps launched.
  struct Case {
    EquipFactor factor;
    int steps;
    BulletID bullet;
    int flying;
  };
  // The rows run in order on the same two pieces and build on each other. The bat throws its first
  // ball on step combo, ignores the hits in the fifth row, and throws twice more in 2 * combo
  // steps, which makes 3.
  const Case cases[] = {
      {EquipFactor::Combo, combo - 1, BulletID::BaseBall, 0},
      {EquipFactor::Combo, 1, BulletID::BaseBall, 1},
      {EquipFactor::Attack, attack - 1, BulletID::Missile, 0},
      {EquipFactor::Attack, 1, BulletID::Missile, 1},
      // A factor the other listens to does not count toward this one.
      {EquipFactor::Attack, combo, BulletID::BaseBall, 1},
      {EquipFactor::Combo, 2 * combo, BulletID::BaseBall, 3},
  };
  // No frame runs between the rows, so no bullet can land or expire and upset the totals.
  for (const Case& c : cases) {
    Raise(c.factor, c.steps);
    EXPECT_EQ(Flying(c.bullet), c.flying) << EnumName(c.factor) << " x" << c.steps;
  }
  // The bat has heard 3 * combo steps, a whole number of rounds, so nothing is left over.
  EXPECT_EQ(bat.Counter(), 0);

  BulletBase* ball = First(BulletID::BaseBall);
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->ActorCamp, Camp::Friendly);
  EXPECT_EQ(ball->GetInfo().Atk, bat.Data().Damage);
  EXPECT_FLOAT_EQ(ball->GetInfo().Speed, bat.Data().Speed);
  // The ball starts from the role's back, where the bat hangs; the missile below starts from its
  // own piece.
  EXPECT_EQ(ball->GetInfo().Position.xy(), role_->PointBack->Position());
  BulletBase* shot = First(BulletID::Missile);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->GetInfo().Atk, missile.Data().Damage);
  EXPECT_EQ(shot->GetInfo().Position.xy(), missile.Object().Position());
}

TEST_F(EquipLaunchersTest, TheHammerChargesOnHitsAndFallsOnTheNextStoneItBreaks) {
  auto& hammer = Wear<EquipHammer>(EquipID::Hammer);
  // The charges below are written for a threshold of 3: five is past it and two is one short.
  ASSERT_EQ(hammer.Data().Attack, 3);
  ActorBase& stone = Actor("Stone", Type::Stone, {2, 1}, Camp::Neutral);
  ActorBase& other = Actor("Other", Type::Stone, {-2, 1}, Camp::Neutral);
  Run(0.05);

  // Five hits charge past the threshold; the next stone hit brings the hammer and spends them.
  Raise(EquipFactor::Attack, 5);
  EXPECT_EQ(hammer.Counter(), 5);
  // The value carries the instance id of the stone that was hit, which is how the hammer knows
  // where to fall.
  Raise(EquipFactor::AttackStone, 1, stone.InstanceID());
  // All five charges go, not just three: no remainder of 2 is kept for the next stone.
  EXPECT_EQ(hammer.Counter(), 0);
  auto* falling = dynamic_cast<BU1009Hammer*>(First(BulletID::Hammer));
  ASSERT_NE(falling, nullptr);
  EXPECT_EQ(falling->StoneID(), stone.InstanceID());
  EXPECT_EQ(falling->Object().Position(), Vec2(2, 1));
  EXPECT_EQ(falling->ActorCamp, Camp::Friendly);
  // The launch itself does no harm. The stone breaks only when the hammer lands, within the 36
  // frames run next, and by then the hammer has left its pool.
  EXPECT_FALSE(stone.IsDie());
  Run(0.6);
  EXPECT_TRUE(stone.IsDie());
  EXPECT_EQ(Flying(BulletID::Hammer), 0);

  // Two charges are not enough: the stone hit does nothing and keeps them.
  Raise(EquipFactor::Attack, 2);
  Raise(EquipFactor::AttackStone, 1, other.InstanceID());
  EXPECT_EQ(Flying(BulletID::Hammer), 0);
  EXPECT_EQ(hammer.Counter(), 2);
  Run(0.6);
  EXPECT_FALSE(other.IsDie());
  // One more hit makes 2 + 1 = 3, which is enough only because the failed stone hit kept the two
  // charges.
  Raise(EquipFactor::Attack, 1);
  Raise(EquipFactor::AttackStone, 1, other.InstanceID());
  Run(0.6);
  EXPECT_TRUE(other.IsDie());
}

TEST_F(EquipLaunchersTest, TheGourdChargesOnHitsAndIsThrownByTheNextBlowTheRoleTakes) {
  auto& gourd = Wear<EquipBoomGourd>(EquipID::BoomGourd);
  const int attack = gourd.Data().Attack;
  ASSERT_GT(attack, 1);
  // A blow with no charge at all, and below one with a charge one short: neither throws the gourd
  // or changes its count.
  Raise(EquipFactor::RoleInjuried);
  Raise(EquipFactor::Attack, attack - 1);
  Raise(EquipFactor::RoleInjuried);
  EXPECT_EQ(Flying(BulletID::BoomGourd), 0);
  EXPECT_EQ(gourd.Counter(), attack - 1);

  // A single hit completes the charge, since the early blow left attack - 1 in place.
  Raise(EquipFactor::Attack);
  Raise(EquipFactor::RoleInjuried);
  ASSERT_EQ(Flying(BulletID::BoomGourd), 1);
  EXPECT_EQ(gourd.Counter(), 0);
  BulletBase* thrown = First(BulletID::BoomGourd);
  EXPECT_EQ(thrown->GetInfo().Position, role_->GetPosition());
  EXPECT_EQ(thrown->GetInfo().Atk, gourd.Data().Damage);
  // The pointer form of any_cast gives null instead of throwing when the stored type is not
  // exactly float, so a wrong type fails the assertion below. The radius must be stored as a
  // float, not a double.
  const float* radius = std::any_cast<float>(&thrown->GetInfo().Extra);
  ASSERT_NE(radius, nullptr);
  EXPECT_FLOAT_EQ(*radius, gourd.Data().DamageRadius);
  // A second blow right after finds the charge spent.
  Raise(EquipFactor::RoleInjuried);
  EXPECT_EQ(Flying(BulletID::BoomGourd), 1);
}

TEST_F(EquipLaunchersTest, EveryDeathLeavesAMushroomUnlessTheMonsterIsListed) {
  auto& mushroom = Wear<EquipBoomMushroom>(EquipID::BoomMushroom);
  // The list holds monster ids: 1203 leaves nothing, while 1101 is not listed and leaves a
  // mushroom.
  mushroom.noMonster = {1203};
  Raise(EquipFactor::MonsterDie, 1, GTable::EFMonsterDie{1101, Vec3(1, 2, 0)});
  Raise(EquipFactor::MonsterDie, 1, GTable::EFMonsterDie{1203, Vec3(-1, 2, 0)});
  // A death without its record is ignored.
  Raise(EquipFactor::MonsterDie);
  // Three raises but one mushroom: the listed monster and the death without a record add none.
  ASSERT_EQ(Flying(BulletID::BoomMushroom), 1);
  BulletBase* left = First(BulletID::BoomMushroom);
  // It stands where the monster died, as the record says, and not at the role.
  EXPECT_EQ(left->Object().Position(), Vec2(1, 2));
  EXPECT_EQ(left->GetInfo().Atk, mushroom.Data().Damage);
  EXPECT_EQ(left->ActorCamp, Camp::Friendly);
  // There is no count to fill: the very next unlisted death leaves another one.
  Raise(EquipFactor::MonsterDie, 1, GTable::EFMonsterDie{1101, Vec3(0, 4, 0)});
  EXPECT_EQ(Flying(BulletID::BoomMushroom), 2);
}

TEST_F(EquipLaunchersTest, ALandingBodyHurtsEveryMonsterInItsAreaWhateverItsCamp) {
  auto& brick = Wear<EquipBrick>(EquipID::Brick);
  const int damage = brick.Data().Damage;
  // The landing below has radius 1.5 around the origin. The foe is 1 away and the friendly monster
  // about 1.12, so both are inside; the far one is 3 away. The grass is also 1 away, so only its
  // type spares it.
  ActorBase& foe = Actor("Foe", Type::Monster, {1, 0});
  ActorBase& friendly = Actor("Friendly", Type::Monster, {-1, 0.5f}, Camp::Friendly);
  ActorBase& far = Actor("Far", Type::Monster, {3, 0});
  ActorBase& grass = Actor("Grass", Type::Grass, {0, 1}, Camp::Neutral);
  Run(0.05);
  Raise(EquipFactor::EnemyLanding, 1, GTable::EFMonsterDieLanding{Vec3(0, 0, 0), 1.5f});
  EXPECT_EQ(Life(foe), 10 - damage);
  EXPECT_EQ(Life(friendly), 10 - damage);
  EXPECT_EQ(Life(far), 10);
  EXPECT_EQ(Life(grass), 10);
  // A landing with no area strikes nothing.
  Raise(EquipFactor::EnemyLanding, 1, GTable::EFMonsterDieLanding{Vec3(1, 0, 0), 0});
  EXPECT_EQ(Life(foe), 10 - damage);
}

}  // namespace
}  // namespace sw
