#pragma once
#include "pickup/BeadBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// Hands the role the weapon WeaponID for a while; when it ends the role gets back the weapon it
// had before. Sets no bead attributes.
class Bead5Weapon1 : public BeadBase {
 public:
  struct TableData {
    float Time = 0;
    int WeaponID = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<Bead5Weapon1>& t);

  GTable::BeadID ID() const override { return GTable::BeadID::Weapon1; }
  void Init(RoleActor* role) override;
  void DoEndEvent() override;

  const TableData& Data() const { return _tData; }

 private:
  TableData _tData;
  Ref<RoleActor> _role;
};

}  // namespace sw
