#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

// The battle HUD's root: "UI_BATTLE_HIDE" hides it all (the role's death, a boss intro) and
// "UI_BATTLE_SHOW" brings it back.
class UIBattle : public sw::Component {
 public:
  sw::ObjectRef _node;

  static void Reflect(sw::TypeBuilder<UIBattle>& t);

 protected:
  void OnCreate() override;

 private:
  void OnBattleHide();
  void OnBattleShow();
};
