/*
 * Walks one monster sideways, turning at walls, and gives another straight, uncompensated steps.
 * _heading holds the sideways walker's direction as -1 or 1: SetMoveSpeed resets it to left, and
 * TurnFromWall sets it from the side of the contact.
 */
#include "monster/MonsterMove1302.h"

#include "actor/ActorBase.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"

namespace sw {

void MonsterMove1302::Reflect(TypeBuilder<MonsterMove1302>& t) { MonsterMove::Reflect(t); }

void MonsterMove1302::SetMoveSpeed(float speed) {
  MonsterMove::SetMoveSpeed(speed);
  _heading = -1;
  Move({-1, 0});
}

void MonsterMove1302::InitRetreatSpeed(float speed, float /*time*/) { MonsterMove::InitRetreatSpeed(speed, kRetreatTime); }

float MonsterMove1302::TurnFromWall(Vec3 hitPoint) {
  const float at = Actor ? Actor->GetPosition().x : Object().Position().x;
  // With the walker at x 2 and a hit at x 3 the wall is on the right, so the heading becomes -1
  // and 1 is returned. A hit level with the centre counts as a wall on the left.
  const bool wallRight = hitPoint.x - at > 0;
  const float heading = wallRight ? -1.f : 1.f;
  if (heading != _heading) {
    _heading = heading;
    Trace& trace = GetEngine().GetTrace();
    if (Actor && trace.IsOpen()) {
      trace.Write("monster", {{"instance", Actor->InstanceID()}, {"turn", wallRight ? "left" : "right"}});
    }
  }
  Move({_heading, 0});
  return wallRight ? 1.f : -1.f;
}

void MonsterMove1303::Reflect(TypeBuilder<MonsterMove1303>& t) { MonsterMove::Reflect(t); }

void MonsterMove1303::InitRetreatSpeed(float speed, float /*time*/) { MonsterMove::InitRetreatSpeed(speed, kRetreatTime); }

void MonsterMove1303::CalculateSpeed(Vec2 dir) { _moveSpeed = Finite(dir * MoveSpeed); }

SW_REGISTER_COMPONENT(MonsterMove1302);
SW_REGISTER_COMPONENT(MonsterMove1303);

}  // namespace sw
