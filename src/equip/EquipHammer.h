#pragma once
#include <vector>

#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// A charger: weapon hits on monsters charge it without limit, and once Attack hits have charged
// it the next stone the blade strikes brings a hammer down that breaks it; the charge restarts.
class EquipHammer : public EquipBase {
 public:
  struct TableData {
    int Attack = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<EquipHammer>& t);

  GTable::EquipID ID() const override { return GTable::EquipID::Hammer; }
  std::vector<GTable::EquipFactor> Factors() const override {
    return {GTable::EquipFactor::Attack, GTable::EquipFactor::AttackStone};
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
