/*
 * Keeps a creature at its distance, but only once InitExtraData has delivered the limits and while
 * IsFollow is set.
 */
#include "monster/MonsterMove5104.h"

#include <any>

#include "platform/core/Reflect.h"

namespace sw {

void MonsterMove5104::Reflect(TypeBuilder<MonsterMove5104>& t) {
  MonsterMove::Reflect(t);
  t.Field("FollowMax", &MonsterMove5104::FollowMax).Field("FollowMin", &MonsterMove5104::FollowMin);
}

void MonsterMove5104::InitExtraData(const std::any& data) {
  const auto* d = std::any_cast<Data>(&data);
  if (!d) return;
  FollowMax = d->FollowMax;
  FollowMin = d->FollowMin;
  _isInit = true;
}

void MonsterMove5104::Decide(float d, Vec2 dir, Vec3 /*role*/) {
  // Returns without stopping the walk, so a motion started by its skill is not cut short.
  if (!IsFollow || !_isInit) return;
  KeepDistance(d, dir, kStandBand);
}

SW_REGISTER_COMPONENT(MonsterMove5104);

}  // namespace sw
