#pragma once
#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// A carrot on a stick on the role's back: always adds SpeedAdd to the speed the role moves
// down with (MoveDownSpeedAdd). No factors.
class EquipCarrotStick : public EquipBase {
 public:
  struct TableData {
    float SpeedAdd = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  GTable::EquipID ID() const override { return GTable::EquipID::CarrotStick; }
  void Init(RoleActor* role) override;
  void CalculateAttribute() override;
  EquipTraceState TraceState() const override { return {0, false, true}; }

  const TableData& Data() const { return _tData; }

  static void Reflect(TypeBuilder<EquipCarrotStick>& t);

 private:
  TableData _tData;
};

}  // namespace sw
