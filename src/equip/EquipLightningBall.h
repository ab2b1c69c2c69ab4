#pragma once
#include <vector>

#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

class BU1013LightningBall;

// Every Combo combo steps, puts a lightning ball on the weapon's reverse point; the ball bursts
// on the next monster the blade carries it into. While a ball rides, combo steps are not
// counted; its burst rings out (sound Hit1) and the count starts again.
class EquipLightningBall : public EquipBase {
 public:
  struct TableData {
    int Combo = 0;
    int Damage = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<EquipLightningBall>& t);

  GTable::EquipID ID() const override { return GTable::EquipID::LightningBall; }
  std::vector<GTable::EquipFactor> Factors() const override { return {GTable::EquipFactor::Combo}; }
  void Init(RoleActor* role) override;
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) override;
  EquipTraceState TraceState() const override { return {_counter, _isBusy, false}; }

  const TableData& Data() const { return _tData; }
  int Counter() const { return _counter; }
  // A ball is on the weapon.
  bool IsBusy() const { return _isBusy; }
  // The riding ball, or null.
  BU1013LightningBall* Ball() const { return _ball; }

 private:
  void PutBall();
  void OnBoom();

  TableData _tData;
  int _counter = 0;
  bool _isBusy = false;
  BU1013LightningBall* _ball = nullptr;
};

}  // namespace sw
