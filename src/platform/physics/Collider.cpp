/*
 * Connects collider components to the physics world. An enabled collider holds a record owned by
 * the world; setters that change geometry, density or the trigger flag queue that record for a
 * fixture rebuild, while friction and bounciness go straight to the live fixture. Shape and body
 * queries flush the queue first, so they see the latest settings, and world shapes fall back to
 * the object's own transform when there is no fixture. Boxes and circles add their size and supply
 * the local shape that both paths start from.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/physics/detail/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void Collider::OnEnable() {
  if (PhysicsWorld* world = GetEngine().Physics()) world->impl_->AddCollider(*this);
}

void Collider::OnDisable() {
  PhysicsWorld* world = GetEngine().Physics();
  if (world && record_) world->impl_->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  // The fixture is rebuilt at the next flush; the collider's pairs keep their state.
  PhysicsWorld* world = GetEngine().Physics();
  // A pending record gets a new fixture from Resolve anyway, and a queued rebuild reads the
  // settings when it runs, so a burst of setters costs one rebuild.
  if (!world || !record_ || record_->rebuild || record_->pending) return;
  record_->rebuild = true;
  world->impl_->pendingColliders.push_back(record_);
}

void Collider::SetOffset(Vec2 offset) {
  offset = Finite(offset);
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetDensity(float density) {
  density_ = std::max(0.0f, Finite(density));
  ShapeChanged();
}

void Collider::SetFriction(float friction) {
  friction_ = std::max(0.0f, Finite(friction));
  // Without a fixture the stored value waits for BuildFixture. Box2D contacts that already exist
  // keep the friction they were mixed with.
  if (record_ && record_->fixture) record_->fixture->SetFriction(friction_);
}

void Collider::SetBounciness(float bounciness) {
  bounciness_ = std::max(0.0f, Finite(bounciness));
  if (record_ && record_->fixture) record_->fixture->SetRestitution(bounciness_);
}

Rigidbody* Collider::AttachedBody() const {
  if (PhysicsWorld* world = GetEngine().Physics(); world && record_) world->impl_->Flush();
  // A static collider also has a body record, but one without a Rigidbody, so the result is null
  // for it too.
  return record_ && record_->body ? record_->body->rigidbody : nullptr;
}

bool Collider::IsInWorld() const {
  if (PhysicsWorld* world = GetEngine().Physics(); world && record_) world->impl_->Flush();
  return record_ && record_->fixture;
}

PhysicsShape Collider::WorldShape() const {
  if (PhysicsWorld* world = GetEngine().Physics(); world && record_) {
    world->impl_->Flush();
    if (record_ && record_->fixture) return world->impl_->WorldShapeOf(*record_);
  }
  // Out of physics: where the object would put it.
  const Affine2 m = Object().WorldMatrix();
  PhysicsShape s = LocalShape();
  if (s.circle) {
    // The lengths of (a, b) and (c, d) are the two axis scales, and the larger one applies: radius
    // 0.5 under scale (2, 3) becomes 1.5.
    float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    return PhysicsShape::Circle(m.Apply(s.center), s.radius * std::max(sx, sy));
  }
  std::array<Vec2, 4> corners;
  for (size_t i = 0; i < 4; ++i) corners[i] = m.Apply(s.v[i]);
  return PhysicsShape::Quad(corners);
}

ColliderDistance Collider::Distance(const Collider& other) const {
  if (PhysicsWorld* world = GetEngine().Physics()) return world->Distance(*this, other);
  ColliderDistance d = ShapeDistance(WorldShape(), other.WorldShape());
  // ShapeDistance marks its result as valid, so the flag is cleared here; the points and distance
  // stay usable.
  d.isValid = false;
  return d;
}

Vec2 Collider::ClosestPoint(Vec2 point) const { return WorldShape().ClosestPoint(point); }

template <class T>
void Collider::ReflectCollider(TypeBuilder<T>& t) {
  t.Field("offset", &Collider::offset_)
      .Field("isTrigger", &Collider::isTrigger_)
      .Field("density", &Collider::density_)
      .Field("friction", &Collider::friction_)
      .Field("bounciness", &Collider::bounciness_);
}

void BoxCollider::SetSize(Vec2 size) {
  // A negative size is mirrored to a positive one: (-2, 1) is stored as (2, 1).
  size = {std::fabs(Finite(size.x)), std::fabs(Finite(size.y))};
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

PhysicsShape BoxCollider::LocalShape() const { return PhysicsShape::Box(offset_, size_, 0); }

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  ReflectCollider(t);
  t.Field("size", &BoxCollider::size_);
}

void CircleCollider::SetRadius(float radius) {
  radius = std::fabs(Finite(radius));
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

PhysicsShape CircleCollider::LocalShape() const { return PhysicsShape::Circle(offset_, radius_); }

void CircleCollider::Reflect(TypeBuilder<CircleCollider>& t) {
  ReflectCollider(t);
  t.Field("radius", &CircleCollider::radius_);
}

SW_REGISTER_COMPONENT(BoxCollider);
SW_REGISTER_COMPONENT(CircleCollider);

}  // namespace sw
