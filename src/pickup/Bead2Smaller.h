#pragma once
#include "pickup/BeadBase.h"
#include "platform/core/ReflectFwd.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// Makes the role smaller for a while: the bead attribute RoleScale is Scale.
class Bead2Smaller : public BeadBase {
 public:
  struct TableData {
    float Time = 0;
    float Scale = 1;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<Bead2Smaller>& t);

  GTable::BeadID ID() const override { return GTable::BeadID::RoleSmaller; }
  void Init(RoleActor* role) override;

  const TableData& Data() const { return _tData; }

 private:
  TableData _tData;
};

}  // namespace sw
