#pragma once
#include <vector>

#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// Every Attack weapon hits, throws a boomerang the way the blade points (minus the right axis of
// the weapon's reverse point); it flies out for Time seconds and comes back to this piece.
class EquipBoomerang : public EquipBase {
 public:
  struct TableData {
    int Attack = 0;
    int Damage = 0;
    float Speed = 0;
    float Time = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<EquipBoomerang>& t);

  GTable::EquipID ID() const override { return GTable::EquipID::Boomerang; }
  std::vector<GTable::EquipFactor> Factors() const override { return {GTable::EquipFactor::Attack}; }
  void Init(RoleActor* role) override;
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) override;
  EquipTraceState TraceState() const override { return {_counter, false, false}; }

  const TableData& Data() const { return _tData; }
  int Counter() const { return _counter; }
  // Where the next boomerang flies: minus the right axis of the weapon's reverse point, or up
  // while the role holds no weapon.
  Vec2 ThrowDirection() const;

 private:
  void Throw();

  TableData _tData;
  int _counter = 0;
};

}  // namespace sw
