#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class UiRect;
}

// Fits a rectangle to the device's safe area when created: its anchors become the safe area's
// fractions of the screen (keep its size delta at zero to fill it).
class ZKSafeAreaRect : public sw::Component {
 public:
  // The rectangle to fit; the one on this object when unset.
  sw::Ref<sw::UiRect> Panel;

  static void Reflect(sw::TypeBuilder<ZKSafeAreaRect>& t);

  void Apply();

 protected:
  void OnCreate() override { Apply(); }
};
