/*
 * Lets one monster start walking as soon as its speed arrives, while the other turns speed and
 * move requests into standing still.
 */
#include "monster/MonsterMove1202.h"

#include "platform/core/Reflect.h"

namespace sw {

void MonsterMove1202::SetMoveSpeed(float speed) {
  MonsterMove::SetMoveSpeed(speed);
  Move(kDown);
}

void MonsterMove1202::CalculateSpeed(Vec2 dir) { _moveSpeed = Finite(dir * MoveSpeed); }

void MonsterMove1203::SetMoveSpeed(float /*speed*/) { MoveSpeed = 0; }

void MonsterMove1203::Move(Vec2 /*dir*/) { StopMove(); }

void MonsterMove1203::Retreat(Vec2 /*dir*/) {}

SW_REGISTER_COMPONENT(MonsterMove1202);
SW_REGISTER_COMPONENT(MonsterMove1203);

}  // namespace sw
