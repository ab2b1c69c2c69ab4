#pragma once
// A headless engine over the built resources with the real layers, a physics world, the
// player-data hub ready, the effect and drop managers, and the real role standing in the hub.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Layers.h"
#include "fx/EffectManager.h"
#include "pickup/DropManager.h"
#include "pickup/DropStarFragment.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "shell/GGameConfig.h"
#include "support/TestFolder.h"
#include "support/GameEngine.h"
#include "userdata/GUserData.h"

namespace sw::test {

class DropFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = test::StartGameEngine(SPINWARD_RESOURCES_DIR, folder_.Path() / "data");
    engine_->Scenes().CreateScene("Test");
    GGameConfig::Instance().AudioPath = "Audio/none";
    engine_->AddSystem<PhysicsWorld>();
    ASSERT_TRUE(test::WaitForPlayerData(*engine_));
    engine_->CreateObject("EffectManager").AddComponent<EffectManager>();
    drops_ = &engine_->CreateObject("DropManager").AddComponent<DropManager>();
    log_.Clear();
  }
  void TearDown() override { engine_.reset(); }

  // Builds the real role (hub mode: it stands still) and returns it.
  RoleActor& Role() {
    if (!roles_) {
      SceneObject& o = engine_->CreateObject("RoleManager");
      roles_ = &o.AddComponent<RoleManager>();
      roles_->_prefabBase = "Prefab/Role/RoleBase";
      for (int i = 0; i < 30 && !roles_->CurrentRole(); ++i) engine_->RunFrames(1);
    }
    EXPECT_NE(roles_->CurrentRole(), nullptr);
    return *roles_->CurrentRole();
  }
  Vec2 RoleAt() { return Role().ActorNode().Position(); }

  // A collector like the role's pick-up circle: a trigger on the pick-up layer.
  SceneObject& Collector(const std::string& name, Vec2 at, float radius = 0.5f) {
    SceneObject& o = engine_->CreateObject(name);
    o.SetLayer(engine_->Layers().Index("PickUp"));
    o.SetPosition(at);
    o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
    auto& circle = o.AddComponent<CircleCollider>();
    circle.SetRadius(radius);
    circle.SetTrigger(true);
    return o;
  }

  DropStarFragment* Fragment(Vec2 at, bool autoGet = false) {
    return dynamic_cast<DropStarFragment*>(drops_->AddDrop(GTable::DropID::StarFragment, at, autoGet));
  }

  void Run(double seconds) { engine_->RunFrames(static_cast<int>(std::lround(seconds * 60))); }
  GUserData& Data() { return *GUserData::Instance(); }
  size_t InUse(GTable::DropID id) const {
    const ZKPool<DropBase>* pool = drops_->Pool(id);
    return pool ? pool->Items().size() : 0;
  }
  size_t Idle(GTable::DropID id) const {
    const ZKPool<DropBase>* pool = drops_->Pool(id);
    return pool ? pool->IdleCount() : 0;
  }
  // Counts the drop's ends, still handing it back to its pool.
  static void CountEnds(DropBase* d, int& ends) {
    auto inner = d->ActionEnd;
    d->ActionEnd = [inner, &ends](DropBase* done) {
      ++ends;
      if (inner) inner(done);
    };
  }

  TempFolder folder_{"pickup"};
  LogCapture log_;
  std::unique_ptr<Engine> engine_;
  DropManager* drops_ = nullptr;
  RoleManager* roles_ = nullptr;
};

}  // namespace sw::test
