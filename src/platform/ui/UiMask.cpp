#include "platform/ui/UiMask.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace sw {

bool UiMask::Accepts(Vec2 local) const {
  UiRect* rect = Object().GetComponent<UiRect>();
  return rect && rect->Rect().Contains(local);
}

SW_REGISTER_COMPONENT(UiMask);

}  // namespace sw
