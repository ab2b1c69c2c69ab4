#pragma once
// A headless engine with a physics world and the actor registry, and helpers that build actors
// as their kinds do: a kinematic body, a circle collider, the components, then
// InitActorComponent and the Idle state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actor/ActorAttribute.h"
#include "actor/ActorBase.h"
#include "actor/ActorCollider.h"
#include "actor/ActorManager.h"
#include "actor/ActorMove.h"
#include "actor/ActorRender.h"
#include "actor/ActorSkill.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "shell/GEventManager.h"
#include "support/EngineFixture.h"

namespace sw::actor_test {

// Records what the actor asked of its looks.
class RecordingRender : public ActorRender {
 public:
  std::vector<std::string> calls;
  void PlayHit(Vec3) override { calls.push_back("hit"); }
  void PlayDie(Vec3) override { calls.push_back("die"); }
};

class CountingSkill : public ActorSkill {
 public:
  int blows = 0;
  void BeAttack() override { ++blows; }
};

// Counts its state reactions and the forwarded time-scale changes.
class ProbeActor : public ActorBase {
 public:
  int states = 0;
  int timeScales = 0;
  void DoState() override { ++states; }
  void TimeScaleUpdate() override { ++timeScales; }
};

// Actors live on layer 0 (the actor layers are layers 0 and 3); layer 5 holds no actors.
inline constexpr uint32_t kActorLayers = (1u << 0) | (1u << 3);

class ActorFixture : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    WriteResource("ConfigAsset/GGameConfig.json", R"({"ActorLayer": 9})");
    PhysicsSettings settings;
    settings.loadLayerConfig = false;
    world_ = &engine().AddSystem<PhysicsWorld>(settings);
    registry_ = ActorManager::Instance();
    ASSERT_NE(registry_, nullptr);
  }

  struct Spec {
    Vec2 at{};
    float radius = 0.5f;
    ActorBase::Type type = ActorBase::Type::Monster;
    ActorBase::Camp camp = ActorBase::Camp::Enemy;
    int life = 3;
  };

  ProbeActor& Actor(const std::string& name, const Spec& spec) {
    SceneObject& o = engine().CreateObject(name);
    o.SetPosition(spec.at);
    o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
    o.AddComponent<CircleCollider>().SetRadius(spec.radius);
    o.AddComponent<ActorCollider>();
    o.AddComponent<ActorAttribute>().Init(spec.life, 1);
    o.AddComponent<RecordingRender>();
    o.AddComponent<CountingSkill>();
    ActorMove& move = o.AddComponent<ActorMove>();
    move.InitRetreatSpeed(6, 0.5f);
    move.SetMoveSpeed(2);
    auto& actor = o.AddComponent<ProbeActor>();
    actor.ActorType = spec.type;
    actor.ActorCamp = spec.camp;
    actor.InitActorComponent();
    actor.SetState(ActorBase::State::Idle);
    actor.states = 0;
    return actor;
  }
  ProbeActor& Actor(const std::string& name, Vec2 at) { return Actor(name, Spec{at}); }

  static RecordingRender& Render(ActorBase& a) { return static_cast<RecordingRender&>(*a.ActorRender); }
  static CountingSkill& Skill(ActorBase& a) { return static_cast<CountingSkill&>(*a.ActorSkill); }

  static std::vector<std::string> Names(const ActorManager::ActorList& actors) {
    std::vector<std::string> out;
    for (const ActorBase* a : actors) out.push_back(a->Object().Name());
    return out;
  }

  PhysicsWorld* world_ = nullptr;
  ActorManager* registry_ = nullptr;
};

}  // namespace sw::actor_test
