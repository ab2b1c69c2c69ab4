#pragma once
#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// Widens the role's pick-up circle to Radius for the run. No factors, no attributes; its ring
// look is scaled so it outlines the circle.
// Template settings: _nodeRing (the ring look), originSize (the ring's diameter in world units
// at scale 1).
class EquipGoldRing : public EquipBase {
 public:
  struct TableData {
    float Radius = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  GTable::EquipID ID() const override { return GTable::EquipID::GoldRing; }
  void Init(RoleActor* role) override;
  const TableData& Data() const { return _tData; }

  static void Reflect(TypeBuilder<EquipGoldRing>& t);

  ObjectRef _nodeRing;
  float originSize = 1;

 private:
  TableData _tData;
};

}  // namespace sw
