/*
 * While active, accepts only points outside its rectangle; when inactive, or with no rectangle on
 * its object, it accepts every point.
 */
#include "ui/ZKHoleMask.h"

#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"

SW_REGISTER_COMPONENT(ZKHoleMask);

void ZKHoleMask::Reflect(sw::TypeBuilder<ZKHoleMask>& t) {
  t.Field("showMaskGraphic", &ZKHoleMask::showMaskGraphic);
}

bool ZKHoleMask::Accepts(sw::Vec2 local) const {
  if (!IsActiveAndEnabled()) return true;
  const auto* rect = Object().GetComponent<sw::UiRect>();
  return !rect || !rect->Rect().Contains(local);
}
