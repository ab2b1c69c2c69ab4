#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/ui/UiMask.h"

// The hole of a tutorial cover: while active it lets touches inside its rectangle through to
// whatever lies beneath, and takes those outside it (the cover below it catches them).
class ZKHoleMask : public sw::UiMask {
 public:
  static void Reflect(sw::TypeBuilder<ZKHoleMask>& t);

  bool Accepts(sw::Vec2 local) const override;
};
