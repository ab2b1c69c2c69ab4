#pragma once
#include <string>

#include "hub/BuildingBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"

class ZKText;
namespace sw {
class ZKEventArg;
}

// The door into battle. The role walking in posts "BATTLE_ENTER" (the role stops), switches to
// "BattleScene" through the transition and plays the door's sound; an entry while a switch is
// under way does nothing, so the battle loads once. Its label reads "Enter <level name>" in the
// player's language, filled once the player data is ready and again when the language changes.
// Template settings: _textName.
class EnterBattle : public BuildingBase {
 public:
  sw::Ref<ZKText> _textName;

  static void Reflect(sw::TypeBuilder<EnterBattle>& t);

  void DoRoleIn() override;

  // "{0} {1}": the texts of "enter" and of the current level's name.
  static std::string LabelText();

  void OnLanguageChange(const sw::ZKEventArg& arg);

 protected:
  void OnStart() override;

 private:
  sw::Routine ShowName();
  void UpdateName();

  bool _listening = false;
};
