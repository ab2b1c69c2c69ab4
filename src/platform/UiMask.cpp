/*
 * Accepts a local point only when the object has a UiRect whose rectangle contains it.
 */
#include "platform/UiMask.h"

#include "platform/SceneObject.h"
#include "platform/UiRect.h"

namespace sw {

bool UiMask::Accepts(Vec2 local) const {
  UiRect* rect = Object().GetComponent<UiRect>();
  return rect && rect->Rect().Contains(local);
}

SW_REGISTER_COMPONENT(UiMask);

}  // namespace sw
