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

// A pet building, for the pet `_petID` of the pet table. Once the player data is ready its label
// shows the pet's name and the pet stands on display at the building (`_pet`, made by the pet
// manager, Idle). Walking in opens its panel (with the open sound) and raises the banner with
// the pet's name and description; walking out closes both. A watched ad on the panel calls the
// pet (DoCall): the building goes, the pet follows the role and the run takes it along. A hub
// whose run already has the pet shows no building and no standing pet.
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
  // After a watched ad: hides the building, sets the pet following and adds it to the run.
  void DoCall();

 protected:
  void OnStart() override;

 private:
  sw::Routine ShowName();
  // Whether the run's pets include this building's.
  bool IsOwned() const;
  // The pet's row, or null (with an error naming the building) when the table lacks it.
  const GTable::Pet* Row() const;
};
