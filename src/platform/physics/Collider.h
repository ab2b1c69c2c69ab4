#pragma once
#include "platform/scene/Component.h"
#include "platform/physics/ContactEvent.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/physics/PhysicsGeometry.h"

namespace sw {

class Rigidbody;
class PhysicsWorld;
struct PhysicsColliderRecord;

// A 2D collider on a scene object: a box or a circle placed at `offset` in the object's local
// units (scaled and turned with the object). It belongs to the nearest running Rigidbody at or
// above its object; with none it is static. It takes part in physics while it is enabled and
// its object is active; the object's layer decides what it meets.
// A trigger only reports overlaps (OnTrigger*); a solid collider is pushed and reports
// OnCollision* (a collision needs a dynamic body on one side).
// Template settings: offset, isTrigger, density, friction, bounciness.
class Collider : public Component {
 public:
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  float Density() const { return density_; }
  void SetDensity(float density);
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The body it moves with; null while static or out of physics.
  Rigidbody* AttachedBody() const;
  // True while it takes part in physics.
  bool IsInWorld() const;

  // The shape in world units as physics sees it now (from the object while out of physics).
  PhysicsShape WorldShape() const;
  // Distance to another collider; isValid is false when either takes no part in physics.
  ColliderDistance Distance(const Collider& other) const;
  // The point of this collider nearest `point`; a point inside yields itself.
  Vec2 ClosestPoint(Vec2 point) const;

  // The shape in the object's own units, offset included.
  virtual PhysicsShape LocalShape() const = 0;

 protected:
  void OnEnable() final;
  void OnDisable() final;
  // Subclasses call this when their size changes.
  void ShapeChanged();

  template <class T> static void ReflectCollider(TypeBuilder<T>& t);

  Vec2 offset_{};
  bool isTrigger_ = false;
  float density_ = 1;
  float friction_ = 0;
  float bounciness_ = 0;

 private:
  friend class PhysicsWorld;
  PhysicsColliderRecord* record_ = nullptr;
};

// Template settings: size (world units at scale 1), plus the collider settings.
class BoxCollider : public Collider {
 public:
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);
  PhysicsShape LocalShape() const override;
  static void Reflect(TypeBuilder<BoxCollider>& t);

 private:
  Vec2 size_{1, 1};
};

// Template settings: radius (world units at scale 1; the larger scale axis applies), plus the
// collider settings.
class CircleCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  PhysicsShape LocalShape() const override;
  static void Reflect(TypeBuilder<CircleCollider>& t);

 private:
  float radius_ = 0.5f;
};

}  // namespace sw
