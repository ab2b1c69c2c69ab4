#pragma once
#include <string>
#include <vector>

#include "tables/GTableBase.h"

namespace GTable {

// A playable character.
struct Role {
  int ID = 0;
  GTable::UnlockID UnlockID = GTable::UnlockID::None;  // None: always available
  int HP = 0;                                          // maximum life
  int ATK = 0;
  float Speed = 0;
  float RetreatSpeed = 0;  // knock-back speed when hit
  float RetreatTime = 0;   // knock-back seconds
  float HitGurdTime = 0;   // seconds of invulnerability after a hit
  std::string Prefab;      // resource path of the model
  std::string Icon;        // sprite name
  std::string Name;        // language key
  std::string Describe;    // language key
  int SkillParam = 0;      // row of the skill parameter table
  void Visit(GTableFieldVisitor& v);
};

struct TableRole {
  std::vector<Role> Items;
};

class GTableRole : public GTableRows<Role, int> {
 public:
  std::string TableKey() const override { return "Role"; }
  // A fresh list of every role identifier, in map order.
  std::vector<int> AllRoleID() const { return _order; }

 protected:
  // Role 1 is a new player's role and the one a damaged save falls back to.
  std::vector<int> RequiredIds() const override { return {1}; }
};

}  // namespace GTable
