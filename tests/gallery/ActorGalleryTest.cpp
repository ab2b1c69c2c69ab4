#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "actor/ActorAttribute.h"
#include "actor/ActorBase.h"
#include "platform/core/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiEventSystem.h"

namespace sw {
namespace {

// The actor gallery from the built resources, with physics and pointer routing as the game has.
class ActorGalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>(EngineOptions{true, SPINWARD_RESOURCES_DIR});
    engine_->Layers().Load(*engine_->GetResources().LoadJson("Config/layers"));
    engine_->AddSystem<PhysicsWorld>();
    engine_->AddSystem<UiEventSystem>();
    engine_->Scenes().LoadNow("GalleryActors");
    engine_->RunFrames(2);
  }

  // A press and release at a world point, as a finger on the design screen would give it.
  void Tap(Vec2 world) {
    const Vec2 screen{540 + 100 * world.x, 960 - 100 * world.y};
    engine_->Input().Push(PointerEvent{PointerPhase::Down, screen, 0});
    engine_->Input().Push(PointerEvent{PointerPhase::Up, screen, 0});
  }

  Vec2 At(const char* name) { return engine_->Find(name)->Position(); }
  int Life(const char* name) { return engine_->Find(name)->GetComponent<ActorAttribute>()->Life; }

  std::unique_ptr<Engine> engine_;
};

TEST_F(ActorGalleryTest, AHitKnocksAnActorAwayFromThePointerAndItWalksBackHome) {
  const Vec2 home = At("Grunt");
  Tap(home + Vec2{0.2f, 0.1f});
  engine_->RunSeconds(0.15);
  EXPECT_EQ(Life("Grunt"), 2);
  const Vec2 pushed = At("Grunt") - home;
  EXPECT_LT(pushed.x, -0.4f) << "away from a pointer right of the centre";
  EXPECT_LT(pushed.y, 0.0f);
  engine_->RunSeconds(1.5);
  EXPECT_LT(Vec2::Distance(At("Grunt"), home), 0.05f);

  // The stone has no move component: it takes the blow where it stands.
  const Vec2 stone = At("Stone");
  Tap(stone + Vec2{0.2f, 0});
  engine_->RunSeconds(0.15);
  EXPECT_EQ(Life("Stone"), 1);
  EXPECT_EQ(At("Stone"), stone);
}

}  // namespace
}  // namespace sw
