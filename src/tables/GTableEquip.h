#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "tables/GTableBase.h"

namespace GTable {

// A piece of equipment bought in the shop.
struct Equip {
  EquipID ID = EquipID::None;
  std::string Prefab;    // resource path of the equipment's behaviour object
  std::string Icon;      // sprite name
  std::string Name;      // language key
  std::string Describe;  // language key
  std::string Param;     // parameter text of the equipment class
  void Visit(GTableFieldVisitor& v);
};

struct TableEquip {
  std::vector<Equip> Items;
};

// Argument of the equipment factor MonsterDie.
struct EFMonsterDie {
  int ID = 0;  // monster identifier
  sw::Vec3 Position;
};

// Argument of the equipment factor EnemyLanding.
struct EFMonsterDieLanding {
  sw::Vec3 Position;
  float Radius = 0;
};

class GTableEquip : public GTableRows<Equip, EquipID> {
 public:
  std::string TableKey() const override { return "Equip"; }
  // A fresh list of every identifier, in map order; the caller may change it.
  std::vector<EquipID> AllEquip() const { return _order; }
};

}  // namespace GTable
