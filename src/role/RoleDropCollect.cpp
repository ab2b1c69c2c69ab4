/*
 * Passes the pick-up radius to the circle collider and reads it back from there, so the component
 * holds no copy of its own.
 */
#include "role/RoleDropCollect.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void RoleDropCollect::Reflect(TypeBuilder<RoleDropCollect>& t) { t.Field("_circle", &RoleDropCollect::_circle); }

void RoleDropCollect::SetRadius(float radius) {
  CircleCollider* circle = _circle.Get();
  if (!circle) return;
  // Zero is accepted. NaN needs the isfinite test, since NaN < 0 is false.
  if (!std::isfinite(radius) || radius < 0) {
    Log::Warning("RoleDropCollect on '" + Object().Name() + "': refused radius " + std::to_string(radius));
    return;
  }
  circle->SetRadius(radius);
}

float RoleDropCollect::Radius() const {
  const CircleCollider* circle = _circle.Get();
  return circle ? circle->Radius() : 0.f;
}

SW_REGISTER_COMPONENT(RoleDropCollect);

}  // namespace sw
