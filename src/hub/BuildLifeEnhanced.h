#pragma once
#include "hub/BuildingBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class UILife;
class UIEnhanced;

// The combined life and enhancement building: walking in opens both panels (with the open
// sound), walking out closes both. The first upgrade taken is free; the other is then offered
// for an ad only.
// Template settings: _uiLife, _uiEnhanced.
class BuildLifeEnhanced : public BuildingBase {
 public:
  sw::Ref<UILife> _uiLife;
  sw::Ref<UIEnhanced> _uiEnhanced;

  static void Reflect(sw::TypeBuilder<BuildLifeEnhanced>& t);

  void DoRoleIn() override;
  void DoRoleOut() override;
  // One panel was used: the one not yet used offers only its ad.
  void DoUse();

 protected:
  void OnStart() override;
};
