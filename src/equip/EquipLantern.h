#pragma once
#include <vector>

#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// Every Attack weapon hits, throws a lantern up the screen that breaks into a fire burning the
// monsters around it DamageNumber times, every DamageTime seconds.
class EquipLantern : public EquipBase {
 public:
  struct TableData {
    int Attack = 0;
    int Damage = 0;
    float DamageTime = 0;
    int DamageNumber = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<EquipLantern>& t);

  GTable::EquipID ID() const override { return GTable::EquipID::Lantern; }
  std::vector<GTable::EquipFactor> Factors() const override { return {GTable::EquipFactor::Attack}; }
  void Init(RoleActor* role) override;
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) override;
  EquipTraceState TraceState() const override { return {_counter, false, false}; }

  const TableData& Data() const { return _tData; }
  int Counter() const { return _counter; }

 private:
  void Throw();

  TableData _tData;
  int _counter = 0;
};

}  // namespace sw
