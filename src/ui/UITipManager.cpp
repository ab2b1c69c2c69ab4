/*
 * Shows one line of text on a plate and schedules its own hide by name, so that a call to
 * HideTopTip before the delay ends also drops the pending one.
 */
#include "ui/UITipManager.h"

#include "platform/core/Reflect.h"
#include "platform/ui/UiRect.h"
#include "ui/ZKText.h"

SW_REGISTER_COMPONENT(UITipManager);

void UITipManager::Reflect(sw::TypeBuilder<UITipManager>& t) {
  t.Field("_node_top_tip", &UITipManager::_node_top_tip)
      .Field("_rect_top_tip_bg", &UITipManager::_rect_top_tip_bg)
      .Field("_text_top_tip", &UITipManager::_text_top_tip);
}

void UITipManager::ShowTopTip(std::string_view text, float hideDelay) {
  if (sw::SceneObject* node = _node_top_tip.Get()) node->SetActive(true);
  if (ZKText* label = _text_top_tip.Get()) {
    label->SetText(text);
    // Sized after SetText, since the width comes from the new text: a preferred width of 200 gives
    // a plate of 260.
    if (sw::UiRect* plate = _rect_top_tip_bg.Get()) plate->SetWidth(label->PreferredWidth() + kPlatePadding);
  }
  Invoke("HideTopTip", hideDelay, [this] { HideTopTip(); });
}

void UITipManager::HideTopTip() {
  CancelInvoke("HideTopTip");
  if (sw::SceneObject* node = _node_top_tip.Get()) node->SetActive(false);
}
