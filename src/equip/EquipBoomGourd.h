#pragma once
#include <vector>

#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// A charger: weapon hits charge it, and once Attack hits have charged it the next blow the role
// takes throws a gourd up from the role that bursts where it comes down.
class EquipBoomGourd : public EquipBase {
 public:
  struct TableData {
    int Attack = 0;
    int Damage = 0;
    float DamageRadius = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<EquipBoomGourd>& t);

  GTable::EquipID ID() const override { return GTable::EquipID::BoomGourd; }
  std::vector<GTable::EquipFactor> Factors() const override {
    return {GTable::EquipFactor::Attack, GTable::EquipFactor::RoleInjuried};
  }
  void Init(RoleActor* role) override;
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) override;

  const TableData& Data() const { return _tData; }
  int Counter() const { return _counter; }
  EquipTraceState TraceState() const override { return {_counter, false, false}; }

 private:
  TableData _tData;
  int _counter = 0;
};

}  // namespace sw
