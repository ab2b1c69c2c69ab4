#pragma once
// A headless engine over the built resources with the player data ready, physics, silent audio
// and an effect manager, and helpers that put up the arena as the scenes do (a main camera and
// an EnvManager) and touch it with actors.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <memory>
#include <vector>

#include "actor/ActorBase.h"
#include "fx/EffectManager.h"
#include "level/EnvManager.h"
#include "level/EnvMap.h"
#include "level/EnvWallHorizontal.h"
#include "level/EnvWallVertical.h"
#include "platform/audio/Audio.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "support/TestFolder.h"
#include "support/GameEngine.h"
#include "tables/GTableData.h"
#include "userdata/GUserData.h"

namespace sw::test {

// Records the blows it takes.
class BlowProbe : public ActorBase {
 public:
  struct Blow {
    int damage;
    Vec3 at;
    Type by;
  };
  std::vector<Blow> blows;
  void BeAttack(int damage, Vec3 hitPoint, Type actorType) override { blows.push_back({damage, hitPoint, actorType}); }
};

class ArenaFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = test::StartGameEngine(SPINWARD_RESOURCES_DIR, folder_.Path() / "data");
    audio_ = &engine_->AddSystem<Audio>(false);
    audio_->LoadFolder(std::filesystem::path(SPINWARD_RESOURCES_DIR) / "Audio");
    engine_->AddSystem<PhysicsWorld>();
    engine_->Scenes().CreateScene("Test");
    ASSERT_TRUE(test::WaitForPlayerData(*engine_));
    engine_->CreateObject("EffectManager").AddComponent<EffectManager>();
    log_.Clear();
  }
  void TearDown() override { engine_.reset(); }

  // The arena of a battle (or of the hub) at `level`, started up.
  EnvManager& Arena(bool inBattle, int level = 1) {
    GUserBattle& battle = Battle();
    while (battle.Level() < level) battle.LevelPass();
    engine_->CreateObject("MainCamera").AddComponent<Camera>();
    SceneObject& o = engine_->CreateObject("Arena");
    o.SetActive(false);
    auto& manager = o.AddComponent<EnvManager>();
    manager.SetIsInBattle(inBattle);
    o.SetActive(true);
    for (int i = 0; i < 10 && !manager.IsInit(); ++i) engine_->RunFrames(1);
    // A battle whose level node has not landed yet builds its map, then reports the node.
    const bool nodeThere = !inBattle || engine_->GetResources().Exists(GTableData::Instance()->DLevel().Info(level).LevelNode);
    EXPECT_EQ(manager.IsInit(), nodeThere);
    EXPECT_EQ(EnvManager::StartFailure().empty(), nodeThere);
    return manager;
  }

  // An actor on `layer` with a circle trigger (a kinematic body), placed at `at`.
  BlowProbe& Toucher(const char* layer, ActorBase::Type type, ActorBase::Camp camp, Vec2 at, float radius = 0.2f,
                     BodyType body = BodyType::Kinematic) {
    SceneObject& o = engine_->CreateObject("Toucher");
    o.SetLayer(engine_->Layers().Index(layer));
    o.SetPosition(at);
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetType(body);
    rb.SetGravityScale(0);
    auto& circle = o.AddComponent<CircleCollider>();
    circle.SetRadius(radius);
    circle.SetTrigger(body != BodyType::Dynamic);
    auto& actor = o.AddComponent<BlowProbe>();
    actor.ActorType = type;
    actor.ActorCamp = camp;
    return actor;
  }

  void Run(double seconds) { engine_->RunFrames(static_cast<int>(std::lround(seconds * 60))); }
  GUserBattle& Battle() { return GUserData::Instance()->DBattle(); }
  GUserTime& Clock() { return GUserData::Instance()->DTime(); }
  static EnvWallHorizontal& LeftWall(EnvManager& m) { return *m.Map()->WallHorizontals().at(0); }
  size_t Effects() const { return EffectManager::Instance()->Object().Children().size(); }

  TempFolder folder_{"level"};
  LogCapture log_;
  std::unique_ptr<Engine> engine_;
  Audio* audio_ = nullptr;
};

}  // namespace sw::test
