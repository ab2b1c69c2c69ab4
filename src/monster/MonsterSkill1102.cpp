/*
 * Connects a monster to its weapon node: Init passes camp and speeds to the node and takes its
 * hits back through ActionAttack, and DoState undoes the link on death.
 */
#include "monster/MonsterSkill1102.h"

#include "monster/MonsterSkillParam.h"
#include "monster/MonsterWeaponNode.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "monster/MonsterActor.h"
#include "tables/GTableMonster.h"

namespace sw {

// A template, so that derived types can list the same field; the body lives here, so each type
// used needs its own instantiation below.
template <class T>
void MonsterSkill1102::Reflect(TypeBuilder<T>& t) {
  t.Field("_weapon", &MonsterSkill1102::_weapon);
}
template void MonsterSkill1102::Reflect(TypeBuilder<MonsterSkill1102>&);
template void MonsterSkill1102::Reflect(TypeBuilder<MonsterSkill1103>&);
template void MonsterSkill1102::Reflect(TypeBuilder<MonsterSkill1201>&);

void MonsterSkill1102::Init() {
  const MonsterSkillParam param(Actor);
  _param.WpSpeed = param.Float("WpSpeed");
  _param.WpSpeedUp = param.Float("WpSpeedUp");
  _param.WpSpeedUpTime = param.Float("WpSpeedUpTime");
  MonsterWeaponNode* node = _weapon.Get();
  if (!node) node = Actor->Object().GetComponentInChildren<MonsterWeaponNode>();
  _weapon = Ref<MonsterWeaponNode>(node);
  if (!node) return;
  node->InitData(Actor->ActorCamp, _param.WpSpeed, _param.WpSpeedUp, _param.WpSpeedUpTime);
  // The call is virtual, so the empty override in MonsterSkill1103 makes the same blades harmless.
  node->ActionAttack = [this](int target, Vec3 hit) { DoWeaponAttack(target, hit); };
}

void MonsterSkill1102::DoState() {
  if (!Actor || Actor->ActorState != ActorBase::State::Die) return;
  if (MonsterWeaponNode* node = _weapon.Get()) {
    // With the callback gone, a late touch cannot hurt on behalf of a dead monster.
    node->ActionAttack = nullptr;
    node->SetWeaponShow(false);
  }
}

SW_REGISTER_COMPONENT(MonsterSkill1102);
SW_REGISTER_COMPONENT(MonsterSkill1103);
SW_REGISTER_COMPONENT(MonsterSkill1201);

}  // namespace sw
