/*
 * Tests pointers against the rectangle on the mask's own object, in its local space; without a
 * UiRect no point is accepted.
 */
#include "platform/ui/UiMask.h"

#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace sw {

bool UiMask::Accepts(Vec2 local) const {
  UiRect* rect = Object().GetComponent<UiRect>();
  return rect && rect->Rect().Contains(local);
}

void UiMask::Reflect(TypeBuilder<UiMask>& t) {
  t.Field("showMaskGraphic", &UiMask::showMaskGraphic);
}

SW_REGISTER_COMPONENT(UiMask);

}  // namespace sw
