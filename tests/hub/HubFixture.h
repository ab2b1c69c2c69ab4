#pragma once
// A headless engine over the built resources with the game's physics layers, the player data
// (started on request) and helpers that build a role the way its template does: the body on
// layer "Role" with its actor, a pick-up circle and a blade below it.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "actor/ActorBase.h"
#include "actor/ActorCollider.h"
#include "actor/ActorManager.h"
#include "app/GameWiring.h"
#include "platform/core/Layers.h"
#include "platform/device/PrefStore.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "shell/GGameConfig.h"
#include "support/TestFolder.h"
#include "userdata/GUserData.h"

namespace hubtest {

class HubFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    sw::WireGame();
    engine_ = std::make_unique<sw::Engine>(sw::EngineOptions{true, SPINWARD_RESOURCES_DIR});
    engine_->SetPrefs(std::make_unique<sw::PrefStore>(folder_.Path() / "data"));
    engine_->Scenes().CreateScene("Test");
    // Reading every clip takes most of a start-up; only the sound checks need them.
    if (!withClips_) sw::GGameConfig::Instance().AudioPath = "Audio/none";
    auto layers = engine_->GetResources().LoadJson("Config/layers");
    ASSERT_TRUE(layers);
    engine_->Layers().Load(*layers);
    world_ = &engine_->AddSystem<sw::PhysicsWorld>();
  }
  void TearDown() override { engine_.reset(); }

  GUserData& StartData() {
    GUserData& hub = *GUserData::Instance();
    for (int i = 0; i < 60 && !hub.IsInit(); ++i) engine_->RunFrames(1);
    EXPECT_TRUE(hub.IsInit());
    return hub;
  }

  int Layer(const char* name) const { return engine_->Layers().Index(name); }

  struct Role {
    sw::SceneObject* body = nullptr;
    sw::SceneObject* pickUp = nullptr;
    sw::SceneObject* blade = nullptr;
  };
  // The body's radius is 0.45, the pick-up circle's `pickUpRadius`; the blade reaches from 0.5
  // to 2 units to the right of the body's centre. The pick-up circle and the blade may be put on
  // other layers than their own.
  Role MakeRole(sw::Vec2 at, float pickUpRadius = 1.5f, const char* pickUpLayer = "PickUp",
                const char* bladeLayer = "RoleWeapon") {
    Role role;
    role.body = &engine_->CreateObject("Role");
    role.body->SetActive(false);
    role.body->SetLayer(Layer("Role"));
    role.body->SetPosition(at);
    role.body->AddComponent<sw::Rigidbody>().SetType(sw::BodyType::Kinematic);
    role.body->AddComponent<sw::CircleCollider>().SetRadius(0.45f);
    role.body->AddComponent<sw::ActorCollider>();
    auto& actor = role.body->AddComponent<sw::ActorBase>();
    actor.ActorType = sw::ActorBase::Type::Role;

    role.pickUp = &engine_->CreateObject("PickUp", role.body);
    role.pickUp->SetLayer(Layer(pickUpLayer));
    auto& circle = role.pickUp->AddComponent<sw::CircleCollider>();
    circle.SetRadius(pickUpRadius);
    circle.SetTrigger(true);

    role.blade = &engine_->CreateObject("Blade", role.body);
    role.blade->SetLayer(Layer(bladeLayer));
    role.blade->SetPosition({1.25f, 0});
    auto& box = role.blade->AddComponent<sw::BoxCollider>();
    box.SetSize({1.5f, 0.3f});
    box.SetTrigger(true);
    role.blade->AddComponent<sw::ActorCollider>();
    role.blade->AddComponent<sw::ActorBase>().ActorType = sw::ActorBase::Type::Weapon;

    role.body->SetActive(true);
    actor.InitActorComponent();
    role.blade->GetComponent<sw::ActorBase>()->InitActorComponent();
    return role;
  }

  // A building of kind T on layer "Building": a 2 x 2 trigger at `at` with its actor.
  template <class T>
  T& MakeBuilding(const std::string& name, sw::Vec2 at) {
    sw::SceneObject& object = engine_->CreateObject(name);
    object.SetActive(false);
    object.SetLayer(Layer("Building"));
    object.SetPosition(at);
    auto& box = object.AddComponent<sw::BoxCollider>();
    box.SetSize({2, 2});
    box.SetTrigger(true);
    auto& actor = object.AddComponent<sw::ActorBase>();
    actor.ActorType = sw::ActorBase::Type::Building;
    actor.ActorCamp = sw::ActorBase::Camp::Neutral;
    T& building = object.AddComponent<T>();
    object.SetActive(true);
    return building;
  }

  void MoveTo(sw::SceneObject& object, sw::Vec2 at) {
    object.SetPosition(at);
    engine_->RunFrames(2);
  }
  void Frames(int n = 1) { engine_->RunFrames(n); }
  sw::Engine& engine() { return *engine_; }

  bool withClips_ = false;
  // Declared first, so they outlive the engine.
  sw::test::TempFolder folder_{"hub"};
  sw::test::LogCapture log_;
  std::unique_ptr<sw::Engine> engine_;
  sw::PhysicsWorld* world_ = nullptr;
};

}  // namespace hubtest
