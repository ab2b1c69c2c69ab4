#pragma once
#include <vector>

#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// Every Attack weapon hits it launches a homing missile from the role at a random monster on
// screen.
class EquipMissile : public EquipBase {
 public:
  struct TableData {
    int Attack = 0;
    int Damage = 0;
    float Speed = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<EquipMissile>& t);

  GTable::EquipID ID() const override { return GTable::EquipID::Missile; }
  std::vector<GTable::EquipFactor> Factors() const override { return {GTable::EquipFactor::Attack}; }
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
