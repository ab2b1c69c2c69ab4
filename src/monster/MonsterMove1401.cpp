/*
 * Keeps a monster at its distance: InitExtraData replaces the follow limits when handed this
 * class's Data, and Decide passes distance and direction on to KeepDistance with the class's own
 * stand band.
 */
#include "monster/MonsterMove1401.h"

#include <any>

#include "platform/core/Reflect.h"
#include "userdata/GUserData.h"

namespace sw {

void MonsterMove1401::Reflect(TypeBuilder<MonsterMove1401>& t) {
  MonsterMove::Reflect(t);
  t.Field("FollowMax", &MonsterMove1401::FollowMax).Field("FollowMin", &MonsterMove1401::FollowMin);
}

void MonsterMove1401::InitExtraData(const std::any& data) {
  const auto* d = std::any_cast<Data>(&data);
  if (!d) return;
  FollowMax = d->FollowMax;
  FollowMin = d->FollowMin;
}

void MonsterMove1401::Decide(float d, Vec2 dir, Vec3 /*role*/) {
  KeepDistance(d, dir, kStandBand);
}

SW_REGISTER_COMPONENT(MonsterMove1401);

}  // namespace sw
