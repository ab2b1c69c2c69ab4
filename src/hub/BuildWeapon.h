#pragma once
#include "hub/BuildingBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class UIWeapon;

// The weapon building: walking in opens the weapon carousel's panel (with the open sound),
// walking out closes it.
// Template settings: _uiWeapon.
class BuildWeapon : public BuildingBase {
 public:
  sw::Ref<UIWeapon> _uiWeapon;

  static void Reflect(sw::TypeBuilder<BuildWeapon>& t);

  void DoRoleIn() override;
  void DoRoleOut() override;
};
