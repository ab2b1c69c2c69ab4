#pragma once
#include <vector>

#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// A little cactus helicopter hovering at the role's lower left: every Attack weapon hits it
// shoots a spike straight up from its muzzle. Template settings: _muzzle (the spike's launch
// point; the piece's own node when unset).
class EquipCactusHelicopter : public EquipBase {
 public:
  static constexpr Vec2 kPlace{-1.7f, -1.7f};

  struct TableData {
    int Attack = 0;
    int Damage = 0;
    float BulletSpeed = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<EquipCactusHelicopter>& t);

  GTable::EquipID ID() const override { return GTable::EquipID::CactusHelicopter; }
  std::vector<GTable::EquipFactor> Factors() const override { return {GTable::EquipFactor::Attack}; }
  void Init(RoleActor* role) override;
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) override;
  EquipTraceState TraceState() const override { return {_counter, false, false}; }

  const TableData& Data() const { return _tData; }
  int Counter() const { return _counter; }
  Vec2 MuzzlePosition() const;

  ObjectRef _muzzle;

 private:
  void Shoot();

  TableData _tData;
  int _counter = 0;
};

}  // namespace sw
