#pragma once
#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// A brainworm on the role's head: while the running combo is at least Combo it is active, shows
// its look and slows the combo bar (ComboTimeSlow overlaid with SpeedDown); below that it hides
// and contributes nothing. The controller recomputes only when the activity turns.
// Template settings: _nodeLook (shown only while active).
class EquipBrainworm : public EquipBase {
 public:
  struct TableData {
    int Combo = 0;
    float SpeedDown = 1;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  GTable::EquipID ID() const override { return GTable::EquipID::Brainworm; }
  std::vector<GTable::EquipFactor> Factors() const override { return {GTable::EquipFactor::ComboNow}; }
  void Init(RoleActor* role) override;
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) override;
  void CalculateAttribute() override;
  EquipTraceState TraceState() const override { return {0, false, _isActive}; }

  const TableData& Data() const { return _tData; }
  bool IsActive() const { return _isActive; }

  static void Reflect(TypeBuilder<EquipBrainworm>& t);

  ObjectRef _nodeLook;

 private:
  void SetLookShow(bool show);

  TableData _tData;
  bool _isActive = false;
};

}  // namespace sw
