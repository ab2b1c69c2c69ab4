#pragma once
#include "hub/BuildingBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class UISetting;

// The settings building: walking in opens the settings panel (with the open sound), walking
// out closes it.
// Template settings: _uiSetting.
class BuildSetting : public BuildingBase {
 public:
  sw::Ref<UISetting> _uiSetting;

  static void Reflect(sw::TypeBuilder<BuildSetting>& t);

  void DoRoleIn() override;
  void DoRoleOut() override;
};
