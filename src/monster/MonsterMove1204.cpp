/*
 * Steers a chaser by two velocities that add up: the walk chosen in Decide from the distance, and
 * a separate back-off that Back starts and Decide wears down. FinalSpeed sums them, so a back-off
 * does not replace the walk. InitExtraData supplies the distances and the back-off numbers.
 */
#include "monster/MonsterMove1204.h"

#include <any>

#include "actor/ActorBase.h"
#include "monster/MonsterRenderer1204.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"

namespace sw {

void MonsterMove1204::Reflect(TypeBuilder<MonsterMove1204>& t) {
  MonsterMove::Reflect(t);
  t.Field("FollowMax", &MonsterMove1204::FollowMax)
      .Field("FollowMin", &MonsterMove1204::FollowMin)
      .Field("BackSpeed", &MonsterMove1204::BackSpeed)
      .Field("BackSpeedAcc", &MonsterMove1204::BackSpeedAcc);
}

void MonsterMove1204::InitExtraData(const std::any& data) {
  // The pointer form of any_cast gives null for another type instead of throwing, so foreign data
  // leaves the settings as they were.
  const auto* d = std::any_cast<Data>(&data);
  if (!d) return;
  FollowMax = d->FollowMax;
  FollowMin = d->FollowMin;
  BackSpeed = d->BackSpeed;
  BackSpeedAcc = d->BackSpeedAcc;
}

void MonsterMove1204::Decide(float d, Vec2 dir, Vec3 role) {
  if (_isBack) {
    const float len = _back.Length();
    // Shortens the length and keeps the direction: with BackSpeedAcc 10, a length of 4 and a 0.1 s
    // step, slowed is 3 and _back is scaled by 0.75.
    const float slowed = len - BackSpeedAcc * GameDelta();
    if (slowed < 0.01f) {
      StopBack();
    } else {
      _back = _back * (slowed / len);
    }
  }
  if (d >= FollowMax || d <= FollowMin) {
    StopMove();
  } else {
    Move(dir);
  }
  if (Actor) {
    if (auto* looks = ComponentCast<MonsterRenderer1204>(Actor->ActorRender)) {
      looks->FaceRole(Actor->GetPosition().x > role.x);
    }
  }
}

Vec2 MonsterMove1204::FinalSpeed() const { return MonsterMoveChase::FinalSpeed() + _back; }

void MonsterMove1204::Back(Vec3 from) {
  if (!Actor || Actor->ActorState == ActorBase::State::Die) return;
  _back = Finite((Actor->GetPosition().xy() - from.xy()).Normalized() * BackSpeed);
  // A repeated call renews the velocity but traces no second start.
  const bool started = !_isBack;
  _isBack = true;
  Trace& trace = GetEngine().GetTrace();
  if (started && trace.IsOpen()) trace.Write("monster", {{"instance", Actor->InstanceID()}, {"backOff", "start"}});
}

void MonsterMove1204::StopBack() {
  const bool was = _isBack;
  _isBack = false;
  _back = {};
  Trace& trace = GetEngine().GetTrace();
  if (was && Actor && trace.IsOpen()) trace.Write("monster", {{"instance", Actor->InstanceID()}, {"backOff", "end"}});
}

SW_REGISTER_COMPONENT(MonsterMove1204);

}  // namespace sw
