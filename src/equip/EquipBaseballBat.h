#pragma once
#include <vector>

#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// A bat on the role's back: every Combo combo steps it tosses a baseball up from the role, for
// the player to bat into monsters with the blade as it falls.
class EquipBaseballBat : public EquipBase {
 public:
  struct TableData {
    int Combo = 0;
    int Bullet = 0;  // read, not used: the ball is always the baseball
    int Damage = 0;
    float Speed = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<EquipBaseballBat>& t);

  GTable::EquipID ID() const override { return GTable::EquipID::BaseballBat; }
  std::vector<GTable::EquipFactor> Factors() const override { return {GTable::EquipFactor::Combo}; }
  void Init(RoleActor* role) override;
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) override;

  const TableData& Data() const { return _tData; }
  int Counter() const { return _counter; }
  EquipTraceState TraceState() const override { return {_counter, false, false}; }

 private:
  void Toss();

  TableData _tData;
  int _counter = 0;
};

}  // namespace sw
