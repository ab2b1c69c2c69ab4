/*
 * Chases by distance and leaves the choice to walk, stand or back away to KeepDistance, with
 * limits from the template settings or from InitExtraData, which overwrites them. The walking
 * velocity comes from the running battle data, or is plain direction times MoveSpeed when no
 * player data is running.
 */
#include "monster/MonsterMove1301.h"

#include <any>

#include "platform/core/Reflect.h"
#include "userdata/GUserData.h"

namespace sw {

void MonsterMove1301::Reflect(TypeBuilder<MonsterMove1301>& t) {
  MonsterMove::Reflect(t);
  t.Field("FollowMax", &MonsterMove1301::FollowMax).Field("FollowMin", &MonsterMove1301::FollowMin);
}

void MonsterMove1301::InitExtraData(const std::any& data) {
  const auto* d = std::any_cast<Data>(&data);
  if (!d) return;
  FollowMax = d->FollowMax;
  FollowMin = d->FollowMin;
}

void MonsterMove1301::Decide(float d, Vec2 dir, Vec3 /*role*/) {
  KeepDistance(d, dir, kStandBand);
}

void MonsterMove1301::CalculateSpeed(Vec2 dir) {
  if (GUserData* hub = GUserData::Running()) {
    _moveSpeed = Finite(hub->DBattle().MoveSpeed2(MoveSpeed, dir).xy());
  } else {
    _moveSpeed = Finite(dir * MoveSpeed);
  }
}

// The caller's time is ignored.
void MonsterMove1301::InitRetreatSpeed(float speed, float /*time*/) { MonsterMove::InitRetreatSpeed(speed, kRetreatTime); }

SW_REGISTER_COMPONENT(MonsterMove1301);

}  // namespace sw
