#pragma once
#include "hub/BuildingBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class UILife;

// The single life-refill building: walking in shows the life panel, silently; walking out
// hides it.
// Template settings: _uiLife.
class BuildLife : public BuildingBase {
 public:
  sw::Ref<UILife> _uiLife;

  static void Reflect(sw::TypeBuilder<BuildLife>& t);

  void DoRoleIn() override;
  void DoRoleOut() override;
};
