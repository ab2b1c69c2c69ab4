/*
 * Holds a turret at a fixed height inside the frame. InitPosition draws an edge, Pin stores it and
 * places the turret, and OnUpdate repeats Place so the height follows the walls until the monster
 * dies. Place needs both the EnvManager and the actor, and otherwise leaves the position alone.
 */
#include "monster/MonsterMove1402.h"

#include "actor/ActorBase.h"
#include "level/EnvManager.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void MonsterMove1402::Reflect(TypeBuilder<MonsterMove1402>& t) { ActorMove::Reflect(t); }

// A draw of 299 pins to the top, 300 to the bottom.
void MonsterMove1402::InitPosition() { Pin(GetEngine().Random().Range(0, 1000) < kTopChance); }

void MonsterMove1402::Pin(bool top) {
  _isPinned = true;
  _isTop = top;
  Place();
  Trace& trace = GetEngine().GetTrace();
  const EnvManager* env = EnvManager::Instance();
  if (trace.IsOpen() && env && Actor) {
    const Vec2 p = Actor->Object().Position();
    trace.Write("monster", {{"family", 1402},
                            {"instance", Actor->InstanceID()},
                            {"pin", top ? "top" : "bottom"},
                            {"x", p.x},
                            {"y", p.y},
                            {"top", env->WallTop()},
                            {"bottom", env->WallBottom()}});
  }
}

void MonsterMove1402::Place() {
  const EnvManager* env = EnvManager::Instance();
  if (!env || !Actor) return;
  // With WallTop at 10 the turret sits at 7.5; with WallBottom at -10 it sits at -6.
  const float y = _isTop ? env->WallTop() - kTopInset : env->WallBottom() + kBottomInset;
  const Vec2 p(Actor->Object().Position().x, y);
  Actor->Object().SetPosition(p);
  // The body gets the same target as the object, so the two agree.
  if (sw::Rigidbody* body = GetRigidbody()) body->MovePosition(p);
}

void MonsterMove1402::OnUpdate(float /*dt*/) {
  if (_isPinned && Actor && Actor->ActorState != ActorBase::State::Die) Place();
}

SW_REGISTER_COMPONENT(MonsterMove1402);

}  // namespace sw
