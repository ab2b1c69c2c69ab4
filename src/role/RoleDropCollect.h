#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class CircleCollider;

// The role's pick-up circle: a trigger around the role that drops react to when it enters
// their own triggers. Its radius is set by the template and changed only by equipment.
// Template settings: _circle (the circle trigger).
class RoleDropCollect : public Component {
 public:
  static void Reflect(TypeBuilder<RoleDropCollect>& t);

  // World units; a negative or non-finite radius is refused.
  void SetRadius(float radius);
  float Radius() const;
  CircleCollider* Circle() const { return _circle.Get(); }

  Ref<CircleCollider> _circle;
};

}  // namespace sw
