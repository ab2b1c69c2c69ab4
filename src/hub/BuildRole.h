#pragma once
#include "hub/BuildingBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class UIRole;

// The role building: walking in opens the role carousel's panel (with the open sound),
// walking out closes it.
// Template settings: _uiRole.
class BuildRole : public BuildingBase {
 public:
  sw::Ref<UIRole> _uiRole;

  static void Reflect(sw::TypeBuilder<BuildRole>& t);

  void DoRoleIn() override;
  void DoRoleOut() override;
};
