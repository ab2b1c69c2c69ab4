#pragma once
#include <vector>

#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// While the combo is at least Combo, each monster death releases a ghost where it died that
// hunts the nearest monster within SearchRange. Template settings: noMonster (monster table
// ids whose deaths release nothing).
class EquipGhostTombstone : public EquipBase {
 public:
  struct TableData {
    int Combo = 0;
    int Damage = 0;
    float Speed = 0;
    float SearchRange = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<EquipGhostTombstone>& t);

  GTable::EquipID ID() const override { return GTable::EquipID::GhostTombstone; }
  std::vector<GTable::EquipFactor> Factors() const override {
    return {GTable::EquipFactor::ComboNow, GTable::EquipFactor::MonsterDie};
  }
  void Init(RoleActor* role) override;
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) override;
  EquipTraceState TraceState() const override { return {_combo, false, _combo >= _tData.Combo}; }

  const TableData& Data() const { return _tData; }
  // The combo as last told.
  int Combo() const { return _combo; }

  std::vector<int> noMonster;

 private:
  void Release(Vec3 at);

  TableData _tData;
  int _combo = 0;
};

}  // namespace sw
