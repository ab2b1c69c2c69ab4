/*
 * Switches one object, `_node`, on and off from two bus events subscribed at creation. With no
 * node to resolve, an event does nothing. Hides are not counted, so a single show undoes however
 * many came before it.
 */
#include "ui/UIBattle.h"

#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"

SW_REGISTER_COMPONENT(UIBattle);

void UIBattle::Reflect(sw::TypeBuilder<UIBattle>& t) { t.Field("_node", &UIBattle::_node); }

void UIBattle::OnCreate() {
  sw::GEventManager& bus = sw::GEventManager::Instance();
  bus.AddAction(sw::GEventKey::UI_BATTLE_HIDE, sw::ZKAction(this, &UIBattle::OnBattleHide));
  bus.AddAction(sw::GEventKey::UI_BATTLE_SHOW, sw::ZKAction(this, &UIBattle::OnBattleShow));
}

void UIBattle::OnBattleHide() {
  if (sw::SceneObject* node = _node.Get()) node->SetActive(false);
}

void UIBattle::OnBattleShow() {
  if (sw::SceneObject* node = _node.Get()) node->SetActive(true);
}
