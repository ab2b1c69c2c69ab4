/*
 * Turns table parameters into a role's active skill and hands its effect to the weapon or the move
 * component. Init must run before UseSkill, since the parsed data it stores supplies the cooldown,
 * strength and duration. Each use posts the cooldown first, then looks up its target and starts
 * the effect there, doubling one value for the exclusive weapon. The kinds differ only in their
 * target, the doubled value and their parameter fields.
 */
#include "role/RoleSkill.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "role/RoleActor.h"
#include "role/RoleMove.h"
#include "role/RoleWeapon.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "tables/GTableBase.h"
#include "tables/GTableData.h"

namespace sw {

// ---- RoleSkill ----

RoleWeapon* RoleSkill::Weapon() const {
  // Read from the role on each call and not cached, so a weapon change counts at the very next
  // use.
  const auto* role = dynamic_cast<const RoleActor*>(Actor);
  return role ? role->Weapon : nullptr;
}

bool RoleSkill::IsExclusive(int exclusiveWeapon) const {
  const RoleWeapon* weapon = Weapon();
  return weapon && weapon->TableID == exclusiveWeapon;
}

std::string RoleSkill::ParamText(std::string& where) const {
  // A missing row is a fault of the data: the lookups throw and name the table.
  const GTableData* tables = GTableData::Instance();
  // Without an actor the lookup goes to row 0 of the role table.
  const int roleId = Actor ? Actor->TableID : 0;
  const int paramId = tables->DRole().Info(roleId).SkillParam;
  where = "Table/SkillParam row " + std::to_string(paramId) + " Param";
  return tables->DSkillParam().Param(paramId);
}

void RoleSkill::PostIcon(const std::string& icon) {
  GEventManager::Instance().PostEvent(GEventKey::UI_SKILL_ICON_UPDATE, icon);
}

void RoleSkill::PostStartCD(float cd) { GEventManager::Instance().PostEvent(GEventKey::UI_SKILL_START_CD, cd); }

// The template body lives here, so kinds that call it have their Init in this file too.
template <class Data>
void RoleSkill::ReadData(Data& data) {
  std::string where;
  // A separate statement because it also fills where, which the parser needs next. If a lookup
  // throws, data keeps its old values and no icon is posted.
  const std::string text = ParamText(where);
  data = GTable::ParseParam<Data>(text, where);
  PostIcon(data.Icon);
}

// ---- RoleSkill1: violent swing ----

void RoleSkill1::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("CD", CD);
  v.Field("Speed", Speed);
  v.Field("Time", Time);
  v.Field("Icon", Icon);
  v.Field("ExclusiveWeapon", ExclusiveWeapon);
}

void RoleSkill1::Init() { ReadData(_tData); }

void RoleSkill1::UseSkill() {
  // Posted before the weapon check, so the button cools down even when there is no weapon to
  // swing.
  PostStartCD(_tData.CD);
  RoleWeapon* weapon = Weapon();
  if (!weapon) return;
  // Only the duration doubles: a Time of 3 becomes 6 with the exclusive weapon, at the same Speed.
  const float time = IsExclusive(_tData.ExclusiveWeapon) ? _tData.Time * 2 : _tData.Time;
  weapon->StartViolentSwing(_tData.Speed, time);
}

SW_REGISTER_COMPONENT(RoleSkill1);

// ---- RoleSkill2: sprint ----

void RoleSkill2::Reflect(TypeBuilder<RoleSkill2>& t) { t.Field("_roleMove", &RoleSkill2::_roleMove); }

void RoleSkill2::Init() { ReadData(_tData); }

void RoleSkill2::UseSkill() {
  PostStartCD(_tData.CD);
  // A model that names no move component sprints with its own.
  RoleMove2* move = _roleMove.Get();
  // The cast gives null when the actor's move component is of another kind; the use then costs a
  // cooldown and does nothing else.
  if (!move && Actor) move = dynamic_cast<RoleMove2*>(Actor->ActorMove);
  if (!move) return;
  const float speed = IsExclusive(_tData.ExclusiveWeapon) ? _tData.Speed * 2 : _tData.Speed;
  move->StartSprint(speed, _tData.Time);
}

SW_REGISTER_COMPONENT(RoleSkill2);

// ---- RoleSkill3: stab ----

void RoleSkill3::Init() { ReadData(_tData); }

void RoleSkill3::UseSkill() {
  PostStartCD(_tData.CD);
  RoleWeapon* weapon = Weapon();
  if (!weapon) return;
  // The stab peaks at half its time, so doubling the speed doubles the reach: with Time 1, Speed 4
  // reaches 2 units and Speed 8 reaches 4.
  const float speed = IsExclusive(_tData.ExclusiveWeapon) ? _tData.Speed * 2 : _tData.Speed;
  weapon->StartStab(speed, _tData.Time);
}

SW_REGISTER_COMPONENT(RoleSkill3);

// ---- RoleSkill4: acceleration ----

void RoleSkill4::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("CD", CD);
  // A factor takes the place of Speed here, hence a separate struct from the other three kinds.
  v.Field("SpeedScale", SpeedScale);
  v.Field("Time", Time);
  v.Field("Icon", Icon);
  v.Field("ExclusiveWeapon", ExclusiveWeapon);
}

void RoleSkill4::Reflect(TypeBuilder<RoleSkill4>& t) { t.Field("_roleMove", &RoleSkill4::_roleMove); }

void RoleSkill4::Init() { ReadData(_tData); }

void RoleSkill4::UseSkill() {
  PostStartCD(_tData.CD);
  RoleMove4* move = _roleMove.Get();
  if (!move && Actor) move = dynamic_cast<RoleMove4*>(Actor->ActorMove);
  if (!move) return;
  // The factor stays as read; the exclusive weapon only makes it last longer.
  const float time = IsExclusive(_tData.ExclusiveWeapon) ? _tData.Time * 2 : _tData.Time;
  move->StartAccelerate(_tData.SpeedScale, time);
}

SW_REGISTER_COMPONENT(RoleSkill4);

}  // namespace sw
