/*
 * Reads the bullet's numbers in Init and, once DoState finds the actor in Die, packs them into one
 * Info for the bullet manager.
 */
#include "monster/MonsterSkill103.h"

#include "bullet/BulletManager.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterSkillParam.h"
#include "platform/core/Reflect.h"
#include "tables/GTableMonster.h"

namespace sw {

void MonsterSkill103::Reflect(TypeBuilder<MonsterSkill103>&) {}

void MonsterSkill103::Init() {
  const MonsterSkillParam param(Actor);
  _tData.Damage = param.Int("Damage");
  _tData.Speed = param.Float("Speed");
  _tData.Decelerate = param.Float("Decelerate");
}

void MonsterSkill103::DoState() {
  if (!Actor || Actor->ActorState != ActorBase::State::Die) return;
  BulletManager* bullets = BulletManager::Instance();
  if (!bullets) return;
  // Nobody owns it: the flower is gone and the bullet fights for the role.
  BulletBase::Info info;
  info.OwerID = 0;
  info.Camp = ActorBase::Camp::Friendly;
  info.Position = Actor->GetPosition();
  // No Direction is set, so the bullet starts with whatever default Info gives it.
  info.Speed = _tData.Speed;
  info.Atk = _tData.Damage;
  // Extra holds a bare float here, so its reader must expect that type and not a struct.
  info.Extra = _tData.Decelerate;
  bullets->AddBullet(GTable::BulletID::Hua103, info);
}

SW_REGISTER_COMPONENT(MonsterSkill103);

}  // namespace sw
