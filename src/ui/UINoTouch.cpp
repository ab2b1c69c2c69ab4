/*
 * Switches the catcher object by the bool that UI_NO_TOUCH carries. The first enable hides it and
 * subscribes; later enables do neither, so they cannot lift a block.
 */
#include "ui/UINoTouch.h"

#include "platform/core/Reflect.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"

SW_REGISTER_COMPONENT(UINoTouch);

void UINoTouch::Reflect(sw::TypeBuilder<UINoTouch>& t) { t.Field("_node", &UINoTouch::_node); }

void UINoTouch::OnEnable() {
  if (_subscribed) return;
  _subscribed = true;
  if (sw::SceneObject* node = _node.Get()) node->SetActive(false);
  sw::GEventManager::Instance().AddAction(sw::GEventKey::UI_NO_TOUCH, sw::ZKAction(this, &UINoTouch::OnNoTouch));
}

void UINoTouch::OnNoTouch(const sw::ZKEventArg& arg) {
  const bool* block = arg.TryAs<bool>();
  // A payload without a bool hides the catcher.
  if (sw::SceneObject* node = _node.Get()) node->SetActive(block && *block);
}
