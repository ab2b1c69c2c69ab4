/*
 * Places one life dot and switches two things separately: the whole object, and the filled heart
 * that tells whether that life is left.
 */
#include "ui/UIHPDot.h"

#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"

SW_REGISTER_COMPONENT(UIHPDot);

void UIHPDot::Reflect(sw::TypeBuilder<UIHPDot>& t) {
  t.Field("_rectSelf", &UIHPDot::_rectSelf).Field("_nodeDot", &UIHPDot::_nodeDot);
}

void UIHPDot::SetPosition(float x, float y) {
  if (sw::UiRect* rect = _rectSelf.Get()) rect->SetAnchoredPosition({x, y});
}

void UIHPDot::SetShow(bool show) { Object().SetActive(show); }

void UIHPDot::SetDotShow(bool show) {
  if (sw::SceneObject* dot = _nodeDot.Get()) dot->SetActive(show);
}

bool UIHPDot::IsDotShow() const {
  const sw::SceneObject* dot = _nodeDot.Get();
  // A dot without a filled heart assigned reads as empty.
  return dot && dot->ActiveSelf();
}
