#pragma once
// A headless engine over the built resources with the player-data hub ready, and the bullet and
// effect managers in the test scene; small target actors stand in for monsters, walls and props.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <memory>
#include <string>

#include "actor/ActorBase.h"
#include "actor/ActorManager.h"
#include "bullet/BulletBase.h"
#include "bullet/BulletManager.h"
#include "fx/EffectManager.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "shell/GGameConfig.h"
#include "support/TestFolder.h"
#include "support/GameEngine.h"
#include "userdata/GUserData.h"

namespace sw::test {

// An actor that keeps the blows it takes.
class Target : public ActorBase {
 public:
  int blows = 0;
  int damage = 0;
  Vec3 hitPoint;
  Type by = Type::None;
  void BeAttack(int d, Vec3 at, Type t) override {
    ++blows;
    damage += d;
    hitPoint = at;
    by = t;
  }
};

class BulletFixture : public ::testing::Test {
 protected:
  using BulletID = GTable::BulletID;
  using Type = ActorBase::Type;
  using Camp = ActorBase::Camp;

  void SetUp() override {
    engine_ = test::StartGameEngine(SPINWARD_RESOURCES_DIR, folder_.Path() / "data");
    engine_->AddSystem<PhysicsWorld>();
    engine_->Scenes().CreateScene("Test");
    GGameConfig::Instance().AudioPath = "Audio/none";
    ASSERT_TRUE(test::WaitForPlayerData(*engine_));
    effects_ = &engine_->CreateObject("EffectManager").AddComponent<EffectManager>();
    bullets_ = &engine_->CreateObject("BulletManager").AddComponent<BulletManager>();
    log_.Clear();
  }
  void TearDown() override { engine_.reset(); }

  void Run(double seconds) { engine_->RunFrames(static_cast<int>(std::lround(seconds * 60))); }
  BulletManager& Bullets() { return *bullets_; }
  GUserTime& Clock() { return GUserData::Instance()->DTime(); }

  static BulletBase::Info Shot(Vec2 at, Vec2 dir = {0, -1}, float speed = 3, int atk = 2, Camp camp = Camp::Enemy) {
    BulletBase::Info info;
    info.Camp = camp;
    info.Position = at;
    info.Direction = dir;
    info.Speed = speed;
    info.Atk = atk;
    return info;
  }
  BulletBase* Fire(const BulletBase::Info& info, BulletID id = BulletID::Monster1101) {
    BulletBase* b = Bullets().AddBullet(id, info);
    EXPECT_NE(b, nullptr);
    return b;
  }

  // A registered actor of `type` and `camp` at `at`; with a circle collider on `layer` when given.
  Target& MakeTarget(Type type, Camp camp, Vec2 at = {0, 0}, const char* layer = nullptr, float radius = 0.5f) {
    SceneObject& o = engine_->CreateObject(std::string(EnumName(type)));
    o.SetPosition(at);
    if (layer) {
      o.SetLayer(engine_->Layers().Index(layer));
      o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
      o.AddComponent<CircleCollider>().SetRadius(radius);
    }
    Target& t = o.AddComponent<Target>();
    t.ActorType = type;
    t.ActorCamp = camp;
    return t;
  }

  // Counts the bullet's ends, still handing it back to its pool.
  static void CountEnds(BulletBase* b, int& ends) {
    auto inner = b->ActionEnd;
    b->ActionEnd = [inner, &ends](BulletBase* done) {
      ++ends;
      if (inner) inner(done);
    };
  }
  bool InUse(BulletID id, const BulletBase* b) const {
    const ZKPool<BulletBase>* pool = bullets_->Pool(id);
    if (!pool) return false;
    for (BulletBase* item : pool->Items()) {
      if (item == b) return true;
    }
    return false;
  }

  TempFolder folder_{"bullet"};
  LogCapture log_;
  std::unique_ptr<Engine> engine_;
  EffectManager* effects_ = nullptr;
  BulletManager* bullets_ = nullptr;
};

}  // namespace sw::test
