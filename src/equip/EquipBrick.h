#pragma once
#include <vector>

#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

class ActorBase;

// The body of a killed monster lands like a brick: every monster within the landing's radius
// takes Damage (as a bullet's blow), whatever its camp.
class EquipBrick : public EquipBase {
 public:
  struct TableData {
    int Damage = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<EquipBrick>& t);

  GTable::EquipID ID() const override { return GTable::EquipID::Brick; }
  std::vector<GTable::EquipFactor> Factors() const override { return {GTable::EquipFactor::EnemyLanding}; }
  void Init(RoleActor* role) override;
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) override;

  const TableData& Data() const { return _tData; }

 private:
  TableData _tData;
  // Reused by every landing, so a warm landing allocates nothing.
  std::vector<ActorBase*> _targets;
};

}  // namespace sw
