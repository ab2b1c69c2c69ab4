/*
 * Lends the role a weapon for a limited time, pairing BeadWeaponAdd at the start with
 * BeadWeaponEnd in the ending hook that the base's DoEnd runs.
 */
#include "pickup/Bead5Weapon1.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "role/RoleActor.h"
#include "tables/GTableBase.h"

namespace sw {

void Bead5Weapon1::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Time", Time);
  v.Field("WeaponID", WeaponID);
}

void Bead5Weapon1::Reflect(TypeBuilder<Bead5Weapon1>& /*t*/) {}

void Bead5Weapon1::Init(RoleActor* role) {
  std::string where;
  _tData = GTable::ParseParam<TableData>(ParamText(where), where);
  // With no attributes stored, neither the base Init nor DoEnd triggers a recomputation in the
  // controller.
  DicAttributes.clear();
  CDCurrent = 0;
  CDTotal = CheckTime(_tData.Time, where);
  BeadBase::Init(role);
  _role = role;
  if (role) role->BeadWeaponAdd(_tData.WeaponID);
}

void Bead5Weapon1::DoEndEvent() {
  // A role already gone has no weapon to give back.
  if (RoleActor* role = _role.Get()) role->BeadWeaponEnd();
}

SW_REGISTER_COMPONENT(Bead5Weapon1);

}  // namespace sw
