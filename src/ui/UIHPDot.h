#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class UiRect;
}

// One heart of the life row: an empty heart always, the filled one over it while that life is left.
class UIHPDot : public sw::Component {
 public:
  sw::Ref<sw::UiRect> _rectSelf;
  sw::ObjectRef _nodeDot;  // the filled heart

  static void Reflect(sw::TypeBuilder<UIHPDot>& t);

  // Anchored position on the life plate.
  void SetPosition(float x, float y);
  // The whole dot.
  void SetShow(bool show);
  // Only the filled heart.
  void SetDotShow(bool show);
  bool IsDotShow() const;
};
