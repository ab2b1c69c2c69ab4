#pragma once
#include "platform/scene/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// Clips the drawing of its object's descendants to its rectangle (on screen, the rectangle's
// bounding box) and keeps pointers outside the rectangle from reaching them.
class UiMask : public Component {
 public:
  // Whether the graphic on the mask's own object is drawn.
  bool showMaskGraphic = true;

  static void Reflect(TypeBuilder<UiMask>& t);

  // Whether a pointer at this point of the mask's local space may reach the children and the
  // graphic on the mask's own object.
  virtual bool Accepts(Vec2 local) const;
};

}  // namespace sw
