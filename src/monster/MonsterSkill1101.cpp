#include "monster/MonsterSkill1101.h"

#include <cmath>

#include "bullet/BulletManager.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterSkillParam.h"
#include "platform/core/Reflect.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "tables/GTableMonster.h"
#include "userdata/GUserData.h"

namespace sw {

void MonsterSkill1101::Reflect(TypeBuilder<MonsterSkill1101>&) {}

void MonsterSkill1101::Init() {
  _timer = 0;
  const MonsterSkillParam param(Actor);
  _tData.Speed = param.Float("Speed");
  _tData.Interval = param.Float("Interval");
}

void MonsterSkill1101::OnUpdate(float) {
  if (!Actor || Actor->ActorState != ActorBase::State::Idle) return;
  GUserData* data = GUserData::Running();
  _timer += data ? data->DTime().TimeDelta() : 0.f;
  const float interval = _tData.Interval;
  if (!(_timer >= interval)) return;
  // At most one shot a frame: a long frame or a tiny interval never fires a burst.
  _timer = interval > 0 ? std::fmod(_timer - interval, interval) : 0.f;
  Shot();
}

void MonsterSkill1101::Shot() {
  RoleManager* roles = RoleManager::Instance();
  RoleActor* role = roles ? roles->CurrentRole() : nullptr;
  BulletManager* bullets = BulletManager::Instance();
  const auto* monster = ComponentCast<MonsterActor>(Actor);
  if (!role || !bullets || !monster) return;
  const Vec3 from = monster->GetPosition();
  // A role on the monster's centre gives no aim: the shot starts at the centre and stays.
  const Vec2 aim = (role->GetPosition().xy() - from.xy()).Normalized();
  BulletBase::Info info;
  info.OwerID = monster->InstanceID();
  info.Camp = monster->ActorCamp;
  info.Position = Vec3(from.xy() + aim * kMuzzle);
  info.Direction = Vec3(aim);
  info.Speed = _tData.Speed;
  info.Atk = monster->Row() ? monster->Row()->ATK : 0;
  bullets->AddBullet(GTable::BulletID::Monster1101, info);
}

SW_REGISTER_COMPONENT(MonsterSkill1101);

}  // namespace sw
