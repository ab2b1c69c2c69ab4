/*
 * Answers an actor's collider questions by passing them to the engine collider on the same object.
 * Every method goes through Collider(), which finds that collider late if creation did not, and
 * each has a fallback for when there is none.
 */
#include "actor/ActorCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void ActorCollider::OnCreate() { _collider = Ref<sw::Collider>(Object().GetComponent<sw::Collider>()); }

sw::Collider* ActorCollider::Collider() const {
  // Id 0 means none has been taken yet, so the lookup repeats on each call until one is found;
  // after that the held reference is kept.
  if (_collider.Id() == 0) _collider = Ref<sw::Collider>(Object().GetComponent<sw::Collider>());
  return _collider.Get();
}

int ActorCollider::InstanceID() const {
  const sw::Collider* col = Collider();
  return col ? col->Object().InstanceId() : Object().InstanceId();
}

bool ActorCollider::IsEnable() const {
  const sw::Collider* col = Collider();
  return col && col->Enabled();
}

void ActorCollider::EnableCollider(bool en) {
  if (sw::Collider* col = Collider()) col->SetEnabled(en);
}

Vec3 ActorCollider::ClosePoint(Vec3 from) const {
  const sw::Collider* col = Collider();
  if (!col) return Vec3(Object().Position());
  return Vec3(col->ClosestPoint(from.xy()));
}

ColliderDistance ActorCollider::Distance(const sw::Collider* col) const {
  const sw::Collider* own = Collider();
  // The default record stands for "no distance"; callers must check it before using its points.
  if (!own || !col) return {};
  return own->Distance(*col);
}

Vec2 ActorCollider::ColliderOffset() const {
  const sw::Collider* col = Collider();
  return col ? col->Offset() : Vec2{};
}

void ActorCollider::SetColliderOffset(Vec2 offset) {
  if (sw::Collider* col = Collider()) col->SetOffset(offset);
}

SW_REGISTER_COMPONENT(ActorCollider);

}  // namespace sw
