#pragma once
// The equipment fixture over the built resources as they ship (every piece's real template), with
// the bullet, effect and drop managers in the test scene, and dummies that count what befalls them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "EquipFixture.h"
#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "bullet/BulletManager.h"
#include "equip/EquipCon.h"
#include "fx/EffectManager.h"
#include "pickup/DropManager.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "shell/GGameConfig.h"
#include "support/GameEngine.h"

namespace sw::equip_test {

// An actor that counts its blows and the times it is told to die.
class Dummy : public ActorBase {
 public:
  int blows = 0;
  int damage = 0;
  int dies = 0;
  Type by = Type::None;
  void BeAttack(int d, Vec3, Type t) override {
    ++blows;
    damage += d;
    by = t;
  }
  void SetState(State state) override {
    if (state == State::Die) ++dies;
    ActorBase::SetState(state);
  }
};

class EquipPieceFixture : public EquipFixture {
 protected:
  void SetUp() override {
    TestEquip::Calls().clear();
    engine_ = test::StartGameEngine(SPINWARD_RESOURCES_DIR, folder_.Path() / "data");
    engine_->Scenes().CreateScene("Test");
    world_ = &engine_->AddSystem<PhysicsWorld>();
    GGameConfig::Instance().AudioPath = "Audio/none";
    ASSERT_TRUE(test::WaitForPlayerData(*engine_));
    engine_->CreateObject("EffectManager").AddComponent<EffectManager>();
    engine_->CreateObject("BulletManager").AddComponent<BulletManager>();
    drops_ = &engine_->CreateObject("DropManager").AddComponent<DropManager>();
    log_.Clear();
  }

  // A role at `at` wearing the piece `id` (bought for the run, then built); its blade hidden, so
  // it strikes nothing by itself.
  template <class P>
  P& Wear(GTable::EquipID id, Vec2 at = {}) {
    role_ = &MakeRole(at);
    role_->SetWeaponShow(false);
    Battle().EquipAdd(id);
    role_->InitEquip();
    auto* piece = dynamic_cast<P*>(role_->EquipCon()->Equip(id));
    EXPECT_NE(piece, nullptr);
    return *piece;
  }

  // A registered dummy of `type`, a trigger circle of `radius` on the Monster layer.
  Dummy& MakeDummy(const std::string& name, ActorBase::Type type, Vec2 at, float radius = 0.5f) {
    SceneObject& o = engine_->CreateObject(name);
    o.SetLayer(engine_->Layers().Index("Monster"));
    o.SetPosition(at);
    o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
    auto& circle = o.AddComponent<CircleCollider>();
    circle.SetRadius(radius);
    circle.SetTrigger(true);
    o.AddComponent<ActorCollider>();
    auto& actor = o.AddComponent<Dummy>();
    actor.ActorType = type;
    actor.ActorCamp = ActorBase::Camp::Enemy;
    actor.InitActorComponent();
    actor.SetState(ActorBase::State::Idle);
    return actor;
  }

  // How many drops of `id` were made so far.
  size_t Drops(GTable::DropID id) const {
    const ZKPool<DropBase>* pool = drops_->Pool(id);
    return pool ? pool->Items().size() : 0;
  }

  RoleActor* role_ = nullptr;
  DropManager* drops_ = nullptr;
};

}  // namespace sw::equip_test
