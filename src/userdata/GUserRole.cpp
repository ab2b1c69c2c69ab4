/*
 * Holds the selected role and weapon and the current life. Only the two selections are saved;
 * maximum life comes from the role table and current life starts full at each load. FromJson
 * checks saved ids against the tables, while RoleChange and WeaponChange also require the entry to
 * be unlocked and leave the selection alone when they refuse. The life methods keep life between 0
 * and the maximum and do not mark the unit dirty, since nothing they change is stored.
 */
#include "userdata/GUserRole.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "tables/GTableData.h"
#include "userdata/GUserData.h"
#include "userdata/GUserFieldReader.h"

namespace {

// Writes the number's Data member as it stands, inside an object with the single key "Data", which
// is the shape ReadBoxed expects.
nlohmann::ordered_json Boxed(const ZKInt& v) {
  nlohmann::ordered_json j;
  j["Data"] = v.Data;
  return j;
}

void ReadBoxed(GUserFieldReader& r, const char* name, ZKInt& field) {
  const nlohmann::json* box = r.Find(name);
  if (!box) return;
  auto data = box->is_object() ? box->find("Data") : box->end();
  int value = 0;
  // The order of these tests matters: `data` may be dereferenced only once the box is known to be
  // an object that has the key, and its text may be taken only once it is known to be a string.
  if (!box->is_object() || data == box->end() || !data->is_string() || !ZKInt::TryParse(data->get<std::string>(), value)) {
    return r.Repair(name, "is not a scrambled number");
  }
  field.SetValue(value);
}

}  // namespace

std::string GUserRole::ToJson(const UserData& d) {
  nlohmann::ordered_json j;
  j["Role"] = Boxed(d.Role);
  j["Weapon"] = Boxed(d.Weapon);
  return j.dump();
}

GUserRole::UserData GUserRole::FromJson(GUserFieldReader& r) {
  UserData d;
  ReadBoxed(r, "Role", d.Role);
  ReadBoxed(r, "Weapon", d.Weapon);
  const GTableData& tables = *GTableData::Instance();
  // Runs even when the field was absent or unreadable, so the default id is checked as well.
  // Repair does not change the value, hence the separate SetValue(1).
  if (!tables.DRole().Contains(d.Role.Value())) {
    r.Repair("Role", "names no role of the role table");
    d.Role.SetValue(1);
  }
  if (!tables.DRoleWeapon().Contains(d.Weapon.Value())) {
    r.Repair("Weapon", "names no weapon of the weapon table");
    d.Weapon.SetValue(1);
  } else if (!tables.DRoleWeapon().Info(d.Weapon.Value()).IsNormal) {
    r.Repair("Weapon", "names an enhanced form, which is never selected");
    d.Weapon.SetValue(1);
  }
  return d;
}

namespace {

// Life within 0..max whatever the change; computed wide so no sum overflows.
int ClampedLife(int64_t life, int max) { return static_cast<int>(std::clamp<int64_t>(life, 0, std::max(max, 0))); }

void Refuse(const std::string& call, const std::string& why, int kept) {
  sw::Log::Error("player data role: " + call + " " + why + "; the selection stays " + std::to_string(kept));
}

}  // namespace

std::string GUserRole::DataValue() { return ToJson(Data); }

void GUserRole::InitData() {
  nlohmann::json saved;
  if (LoadSaved(saved)) {
    GUserFieldReader reader(saved, UnitName());
    Data = FromJson(reader);
    if (reader.Repaired()) IsSave = true;
  }
  // Must follow the load, because the maximum depends on the selected role. When no save is found,
  // the default selection stays and the unit is not marked dirty.
  _hpMax.SetValue(GTableData::Instance()->DRole().Info(CurrentRoleID()).HP);
  _hp.SetValue(HPMax());
  IsInit = true;
}

void GUserRole::RoleChange(int id) {
  const std::string call = "RoleChange(" + std::to_string(id) + ")";
  const GTable::GTableRole& roles = GTableData::Instance()->DRole();
  // The id must be known to the table before Info is asked for its UnlockID, so this check comes
  // first.
  if (!roles.Contains(id)) return Refuse(call, "names no role of the role table", CurrentRoleID());
  if (!GUserData::Instance()->DUnlock().IsUnlock(roles.Info(id).UnlockID)) {
    return Refuse(call, "names a role still locked", CurrentRoleID());
  }
  Data.Role.SetValue(id);
  IsSave = true;
  _hpMax.SetValue(GTableData::Instance()->DRole().Info(id).HP);
  // A role change can lower life but never heals: 80 life becomes 60 under a new maximum of 60,
  // and stays 80 under one of 150.
  _hp.SetValue(std::min(HP(), HPMax()));
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::ROLE_CHANGE);
}

void GUserRole::WeaponChange(int id) {
  const std::string call = "WeaponChange(" + std::to_string(id) + ")";
  const GTable::GTableRoleWeapon& weapons = GTableData::Instance()->DRoleWeapon();
  if (!weapons.Contains(id)) return Refuse(call, "names no weapon of the weapon table", CurrentWeaponID());
  const GTable::RoleWeapon& weapon = weapons.Info(id);
  // Enhanced forms are in the same table as normal weapons, so being present there is not enough
  // to be selectable.
  if (!weapon.IsNormal) return Refuse(call, "names an enhanced form, which is never selected", CurrentWeaponID());
  if (!GUserData::Instance()->DUnlock().IsUnlock(weapon.UnlockID)) {
    return Refuse(call, "names a weapon still locked", CurrentWeaponID());
  }
  Data.Weapon.SetValue(id);
  IsSave = true;
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::WEAPON_CHANGE);
}

void GUserRole::HPAdd(int n) {
  // HP is widened before the addition, so a very large n cannot overflow int. A negative n lowers
  // life, still stopping at 0.
  _hp.SetValue(ClampedLife(static_cast<int64_t>(HP()) + n, HPMax()));
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::HP_NUMBER_UPDATE);
}

void GUserRole::HPConsume(int n) {
  _hp.SetValue(ClampedLife(static_cast<int64_t>(HP()) - n, HPMax()));
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::HP_NUMBER_UPDATE);
}

void GUserRole::SetHPMax(int n) {
  // A negative maximum is stored as 0, which also brings life to 0. Raising the maximum leaves
  // life as it was, and unlike HPAdd and HPConsume this posts no event.
  _hpMax.SetValue(std::max(n, 0));
  _hp.SetValue(std::min(HP(), HPMax()));
}
