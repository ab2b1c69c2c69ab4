/*
 * Builds the small game world the monster tests run in and fills it on request. SetUp starts the
 * engine, adds physics and the managers, then runs frames until the player data and the monster
 * manager are ready, so a test body can make monsters straight away. Make goes through the
 * manager, while Target assembles a bare actor by hand for monsters to touch or strike.
 */
#include <nlohmann/json.hpp>

#include "MonsterFixture.h"

#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "fx/EffectManager.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterManager.h"
#include "pickup/DropManager.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "support/GameEngine.h"

namespace sw::monster_test {

void MonsterFixture::SetUp() {
  engine_ = test::StartGameEngine(SPINWARD_RESOURCES_DIR, folder_.Path() / "data");
  engine_->Scenes().CreateScene("Test");
  world_ = &engine_->AddSystem<PhysicsWorld>();
  engine_->CreateObject("EffectManager").AddComponent<EffectManager>();
  engine_->CreateObject("DropManager").AddComponent<DropManager>();
  SceneObject& node = engine_->CreateObject("MonsterManager");
  manager_ = &node.AddComponent<MonsterManager>();
  manager_->_prefabBase = "Prefab/Monster/MonsterBase";
  GUserData& hub = *GUserData::Instance();
  // Both become ready over several frames, so this polls for up to 60 and stops as soon as they
  // are; the asserts below then tell which one failed.
  for (int i = 0; i < 60 && !(hub.IsInit() && manager_->IsInit()); ++i) engine_->RunFrames(1);
  ASSERT_TRUE(hub.IsInit());
  ASSERT_TRUE(manager_->IsInit());
}

MonsterActor& MonsterFixture::Make(int id, Vec2 at) {
  MonsterActor* monster = manager_->CreateMonster(id, ActorBase::Camp::Enemy);
  EXPECT_NE(monster, nullptr) << "monster " << id;
  monster->SetPosition(Vec3(at));
  return *monster;
}

ActorBase& MonsterFixture::Target(const std::string& name, ActorBase::Type type, Vec2 at, ActorBase::Camp camp,
                                  const std::string& layer, bool trigger, float radius) {
  SceneObject& o = engine_->CreateObject(name);
  o.SetLayer(engine_->Layers().Index(layer));
  o.SetPosition(at);
  // A kinematic body takes part in contacts but isn't pushed by them, so the target stays where
  // the test put it.
  o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
  auto& circle = o.AddComponent<CircleCollider>();
  circle.SetRadius(radius);
  circle.SetTrigger(trigger);
  o.AddComponent<ActorCollider>();
  o.AddComponent<ActorAttribute>().Init(10, 1);
  auto& actor = o.AddComponent<ActorBase>();
  actor.ActorType = type;
  actor.ActorCamp = camp;
  // Runs once the collider, attributes, type and camp are all in place.
  actor.InitActorComponent();
  actor.SetState(ActorBase::State::Idle);
  return actor;
}

EventLog& MonsterFixture::Log(std::string_view event) {
  SceneObject& o = engine_->CreateObject("Log " + std::string(event));
  EventLog& c = o.AddComponent<EventLog>();
  GEventManager::Instance().AddAction(event, ZKAction(&c, &EventLog::On));
  return c;
}

// Counts only fragments in use, and gives 0 when the manager or its pool doesn't exist.
int MonsterFixture::Fragments() const {
  const DropManager* drops = DropManager::Instance();
  const auto* pool = drops ? drops->Pool(GTable::DropID::StarFragment) : nullptr;
  return pool ? static_cast<int>(pool->InUseCount()) : 0;
}

}  // namespace sw::monster_test
