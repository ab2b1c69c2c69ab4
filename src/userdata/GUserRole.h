#pragma once
#include "userdata/GUserBase.h"
#include "userdata/ZKInt.h"

class GUserFieldReader;

// The selected role and weapon (saved under "UD_ROLE") and the role's life in this run.
class GUserRole : public GUserBase {
 public:
  struct UserData {
    ZKInt Role{1};
    ZKInt Weapon{1};
  };

  std::string DataKey() const override { return "UD_ROLE"; }
  std::string DataValue() override;
  // Life starts full at the selected role's HP.
  void InitData() override;
  const char* UnitName() const override { return "role"; }

  static std::string ToJson(const UserData& data);
  // Identifiers the role or weapon table lacks are mended to the defaults.
  static UserData FromJson(GUserFieldReader& reader);

  int CurrentRoleID() const { return Data.Role.Value(); }
  int CurrentWeaponID() const { return Data.Weapon.Value(); }
  int HPMax() const { return _hpMax.Value(); }
  int HP() const { return _hp.Value(); }

  // Selects the role; the maximum becomes its HP and life stays at most that. Posts "ROLE_CHANGE".
  // An id the table lacks, or one still locked, is the caller's mistake: logged, nothing changes.
  void RoleChange(int id);
  // Posts "WEAPON_CHANGE". Only an unlocked normal weapon of the table is taken, as above.
  void WeaponChange(int id);
  // Both post "HP_NUMBER_UPDATE"; life stays within 0..HPMax whatever the sign of n.
  void HPAdd(int n);
  void HPConsume(int n);
  int HPLoss() const { return HPMax() - HP(); }
  // A maximum for the rest of the run other than the role's (the HUD gallery, tests); life stays
  // within it. Posts nothing: "ROLE_CHANGE" is what makes the life row re-read the maximum.
  void SetHPMax(int n);
  void HPReset() { _hp.SetValue(HPMax()); }

  UserData Data;

 private:
  ZKInt _hpMax;
  ZKInt _hp;
};
