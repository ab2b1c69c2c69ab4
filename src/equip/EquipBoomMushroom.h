#pragma once
#include <vector>

#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// Each monster death leaves a mushroom where it fell, which bursts when the blade touches it;
// monsters whose table id is in noMonster (a template setting) leave none.
class EquipBoomMushroom : public EquipBase {
 public:
  struct TableData {
    int Damage = 0;
    float DamageRadius = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<EquipBoomMushroom>& t);

  GTable::EquipID ID() const override { return GTable::EquipID::BoomMushroom; }
  std::vector<GTable::EquipFactor> Factors() const override { return {GTable::EquipFactor::MonsterDie}; }
  void Init(RoleActor* role) override;
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) override;

  const TableData& Data() const { return _tData; }

  std::vector<int> noMonster;

 private:
  TableData _tData;
};

}  // namespace sw
