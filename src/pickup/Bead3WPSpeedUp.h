#pragma once
#include "pickup/BeadBase.h"
#include "platform/core/ReflectFwd.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// Spins the blade faster for a while: the bead attribute WpeaponSpeedUp is SpeedScale.
class Bead3WPSpeedUp : public BeadBase {
 public:
  struct TableData {
    float Time = 0;
    float SpeedScale = 1;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<Bead3WPSpeedUp>& t);

  GTable::BeadID ID() const override { return GTable::BeadID::WeaponSpeedUp; }
  void Init(RoleActor* role) override;

  const TableData& Data() const { return _tData; }

 private:
  TableData _tData;
};

}  // namespace sw
