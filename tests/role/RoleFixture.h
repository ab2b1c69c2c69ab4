#pragma once
// A headless engine over the built resources, with the role's models and weapons replaced by
// small test templates (recording looks and skill), the real base template, the real layers, a
// physics world and the player-data hub ready.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actor/ActorBase.h"
#include "actor/ActorSkill.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Engine.h"
#include "role/RoleRenderer.h"
#include "shell/GEventManager.h"
#include "support/TestFolder.h"
#include "userdata/GUserData.h"

namespace sw {
class PhysicsWorld;
class CameraFollow;
class RoleActor;
class RoleManager;
}  // namespace sw

namespace sw::role_test {

// The model's looks: what the role asked of them, in order ("hit", "die", "guard end").
class TestRoleRender : public RoleRenderer {
 public:
  std::vector<std::string> calls;
  std::vector<int> collisions;  // the other side of each contact the role reported
  void PlayHit(Vec3) override { calls.push_back("hit"); }
  void PlayDie(Vec3) override { calls.push_back("die"); }
  void EndHitGuard() override { calls.push_back("guard end"); }
  void DoActorCollision(int actorID, Vec3 hitPoint) override {
    collisions.push_back(actorID);
    RoleRenderer::DoActorCollision(actorID, hitPoint);
  }
  static void Reflect(TypeBuilder<TestRoleRender>& t);
};

class TestRoleSkill : public ActorSkill {
 public:
  int used = 0;
  int blows = 0;
  void UseSkill() override { ++used; }
  void BeAttack() override { ++blows; }
};

// Counts the posts of one event.
class EventCount : public Component {
 public:
  int count = 0;
  void On(const ZKEventArg&) { ++count; }
};

class RoleFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { engine_.reset(); }

  Engine& engine() { return *engine_; }
  GUserData& Data() { return *GUserData::Instance(); }
  void Run(double seconds) { engine_->RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

  // The base template built and initialised as role `id` with weapon `weapon`, at `at`.
  RoleActor& MakeRole(int id = 1, int weapon = 1, Vec2 at = {});
  // An arena (climbing in battle), the camera of `cameraSize` following, the screen manager with
  // the game-over screen, and a role manager, run until the role is built and followed.
  RoleManager& Stage(bool inBattle, float cameraSize = 9.6f);
  // A registered actor of `type` with `life`, a solid circle on layer `layer`.
  ActorBase& Target(const std::string& name, ActorBase::Type type, Vec2 at = {100, 0}, int life = 10,
                    const std::string& layer = "Monster");
  int Life(const ActorBase& actor) const;
  EventCount& Count(std::string_view event);
  static TestRoleRender& Render(RoleActor& role);
  static TestRoleSkill& Skill(RoleActor& role);

  test::TempFolder folder_{"role"};
  test::LogCapture log_;
  std::unique_ptr<Engine> engine_;
  PhysicsWorld* world_ = nullptr;
  CameraFollow* camera_ = nullptr;

 private:
  void MakeResources();
};

}  // namespace sw::role_test
