#pragma once
#include "pickup/BeadBase.h"
#include "platform/core/ReflectFwd.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// Speeds the role's feet for a while: the bead attribute RoleSpeedUp is SpeedScale. The bead's object (its dust) hangs at the role's foot point.
class Bead4SpeedUp : public BeadBase {
 public:
  struct TableData {
    float Time = 0;
    float SpeedScale = 1;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<Bead4SpeedUp>& t);

  GTable::BeadID ID() const override { return GTable::BeadID::RoleSpeedUp; }
  void Init(RoleActor* role) override;

  const TableData& Data() const { return _tData; }

 private:
  TableData _tData;
};

}  // namespace sw
