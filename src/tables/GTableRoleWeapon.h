#pragma once
#include <string>
#include <vector>

#include "tables/GTableBase.h"

namespace GTable {

// A weapon of the role.
struct RoleWeapon {
  int ID = 0;
  bool IsNormal = false;  // listed among the selectable weapons
  GTable::UnlockID UnlockID = GTable::UnlockID::None;
  int ATK = 0;         // damage per weapon hit
  float Speed = 0;     // normal spin speed
  float SpeedUp = 0;   // spin speed right after a strike
  float UpTime = 0;    // seconds the raised speed lasts
  std::string Prefab;  // resource path
  std::string Icon;    // sprite name
  std::string Name;    // language key
  std::string Describe;
  void Visit(GTableFieldVisitor& v);
};

struct TableRoleWeapon {
  std::vector<RoleWeapon> Items;
};

class GTableRoleWeapon : public GTableRows<RoleWeapon, int> {
 public:
  std::string TableKey() const override { return "RoleWeapon"; }
  // A fresh copy of the selectable weapons, in file order.
  std::vector<int> NormalWeapons() const { return _normalWeapons; }

 protected:
  // Weapon 1 is a new player's weapon and the one a damaged save falls back to.
  std::vector<int> RequiredIds() const override { return {1}; }
  void OnLoaded(const std::vector<RoleWeapon>& items) override;

 private:
  std::vector<int> _normalWeapons;
};

}  // namespace GTable
