#pragma once
#include "hub/BuildingBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"

class UIPet;
class ZKText;
namespace GTable {
struct Pet;
}

// A pet building, for the pet `_petID` of the pet table. Its label shows the pet's name once the
// player data is ready. Walking in opens its panel (with the open sound) and raises the banner
// with the pet's name and description; walking out closes both. `_pet` is the pet standing in
// the hub beside it.
// Template settings: _petID, _textName, _uiPet, _pet.
class BuildPet : public BuildingBase {
 public:
  int _petID = 0;
  sw::Ref<ZKText> _textName;
  sw::Ref<UIPet> _uiPet;
  sw::ObjectRef _pet;

  static void Reflect(sw::TypeBuilder<BuildPet>& t);

  void DoRoleIn() override;
  void DoRoleOut() override;

 protected:
  void OnStart() override;

 private:
  sw::Routine ShowName();
  // The pet's row, or null (with an error naming the building) when the table lacks it.
  const GTable::Pet* Row() const;
};
