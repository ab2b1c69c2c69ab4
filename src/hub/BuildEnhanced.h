#pragma once
#include "hub/BuildingBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class UIEnhanced;

// The single weapon-enhancement building: walking in shows the enhancement panel, silently;
// walking out hides it.
// Template settings: _uiEnhanced.
class BuildEnhanced : public BuildingBase {
 public:
  sw::Ref<UIEnhanced> _uiEnhanced;

  static void Reflect(sw::TypeBuilder<BuildEnhanced>& t);

  void DoRoleIn() override;
  void DoRoleOut() override;
};
