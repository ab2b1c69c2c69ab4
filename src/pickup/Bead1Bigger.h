#pragma once
#include "pickup/BeadBase.h"
#include "platform/core/ReflectFwd.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// Makes the role bigger for a while: the bead attribute RoleScale is Scale.
class Bead1Bigger : public BeadBase {
 public:
  struct TableData {
    float Time = 0;
    float Scale = 1;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<Bead1Bigger>& t);

  GTable::BeadID ID() const override { return GTable::BeadID::RoleBigger; }
  void Init(RoleActor* role) override;

  const TableData& Data() const { return _tData; }

 private:
  TableData _tData;
};

}  // namespace sw
