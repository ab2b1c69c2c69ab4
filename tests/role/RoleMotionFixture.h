#pragma once
// A headless engine over the built resources with the player-data hub running (the game clock,
// the battle progress, the tables), a physics world and the actor registry; objects are built
// from inline template nodes, the way content builds them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "actor/ActorManager.h"
#include "app/GameWiring.h"
#include <nlohmann/json.hpp>

#include "platform/core/JsonFwd.h"
#include "platform/device/PrefStore.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "shell/GGameConfig.h"
#include "support/TestFolder.h"
#include "userdata/GUserData.h"

namespace sw::role_motion_test {

class RoleMotionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    WireGame();
    engine_ = std::make_unique<Engine>(EngineOptions{true, SPINWARD_RESOURCES_DIR});
    engine_->SetPrefs(std::make_unique<PrefStore>(folder_.Path() / "data"));
    scene_ = &engine_->Scenes().CreateScene("Test");
    GGameConfig::Instance().AudioPath = "Audio/none";
    PhysicsSettings settings;
    settings.loadLayerConfig = false;
    engine_->AddSystem<PhysicsWorld>(settings);
    hub_ = GUserData::Instance();
    for (int i = 0; i < 60 && !hub_->IsInit(); ++i) engine_->RunFrames(1);
    ASSERT_TRUE(hub_->IsInit());
    registry_ = ActorManager::Instance();
    ASSERT_NE(registry_, nullptr);
  }
  void TearDown() override { engine_.reset(); }

  // Builds one template node (JSON text) as a root of the test scene, or under `parent`.
  SceneObject& Build(const std::string& node, SceneObject* parent = nullptr) {
    ObjectBuilder builder(*engine_, "test");
    SceneObject& built = builder.Build(Json::parse(node), "/root", parent, parent ? nullptr : scene_);
    builder.Finish();
    return built;
  }

  Engine& engine() { return *engine_; }
  GUserTime& Clock() { return hub_->DTime(); }
  GUserBattle& Battle() { return hub_->DBattle(); }

  test::TempFolder folder_;
  std::unique_ptr<Engine> engine_;
  Scene* scene_ = nullptr;
  GUserData* hub_ = nullptr;
  ActorManager* registry_ = nullptr;
};

// The signed turn from `from` to `to` in degrees, in (-180, 180].
inline float TurnBetween(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace sw::role_motion_test
