#pragma once
#include "platform/core/Math.h"
#include "platform/physics/PhysicsGeometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ActorBase;
class Collider;

// The actor's 2D collider (the engine collider on the same object, taken when this is created)
// and geometric questions about it.
class ActorCollider : public Component {
 public:
  ActorBase* Actor = nullptr;

  sw::Collider* Collider() const;
  // The engine's id of the collider's object (this object's when there is no collider).
  int InstanceID() const;
  // Whether the collider is switched on; false without one.
  bool IsEnable() const;
  void EnableCollider(bool en);
  // The point of the collider closest to (from.x, from.y), z = 0; a point inside yields itself.
  // Without a collider: the object's position.
  Vec3 ClosePoint(Vec3 from) const;
  // The distance record between this collider and `col` (pointA on this one); invalid when
  // either is missing or out of physics.
  ColliderDistance Distance(const sw::Collider* col) const;
  // The collider's offset from its object, in the object's local units.
  Vec2 ColliderOffset() const;
  void SetColliderOffset(Vec2 offset);

 protected:
  void OnCreate() override;

 private:
  // Taken when this is created, or on first use when the object was built inactive.
  mutable Ref<sw::Collider> _collider;
};

}  // namespace sw
