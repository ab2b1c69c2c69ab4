#pragma once
// A headless engine over the built resources (the real shell, models, layers and tables) with a
// physics world, the player data ready, and the drop, effect and monster managers in the scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actor/ActorBase.h"
#include "platform/scene/Engine.h"
#include "shell/GEventManager.h"
#include "support/TestFolder.h"
#include "userdata/GUserData.h"

namespace sw {
class PhysicsWorld;
class MonsterActor;
class MonsterManager;
}  // namespace sw

namespace sw::monster_test {

// The posts of one event, with their int arguments (0 for none).
class EventLog : public Component {
 public:
  std::vector<int> args;
  void On(const ZKEventArg& a) {
    const int* v = a.TryAs<int>();
    args.push_back(v ? *v : 0);
  }
};

class MonsterFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { engine_.reset(); }

  Engine& engine() { return *engine_; }
  GUserData& Data() { return *GUserData::Instance(); }
  void Run(double seconds) { engine_->RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

  // Monster `id` of the table made by the manager and placed at `at`.
  MonsterActor& Make(int id, Vec2 at = {});
  // A registered actor of `type` and `camp`, a circle of `radius` on `layer`, with 10 life.
  ActorBase& Target(const std::string& name, ActorBase::Type type, Vec2 at, ActorBase::Camp camp = ActorBase::Camp::Friendly,
                    const std::string& layer = "Role", bool trigger = false, float radius = 0.3f);
  EventLog& Log(std::string_view event);
  int Fragments() const;

  test::TempFolder folder_{"monster"};
  test::LogCapture log_;
  std::unique_ptr<Engine> engine_;
  PhysicsWorld* world_ = nullptr;
  MonsterManager* manager_ = nullptr;
};

}  // namespace sw::monster_test
