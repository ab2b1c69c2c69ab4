/*
 * Pushes a monster out of what its trigger overlaps. OnEnable finds the nearest ActorBase among
 * the parents, OnLateUpdate arms the push, and OnTriggerStay moves that actor by the overlap
 * vector.
 */
#include "monster/MonsterObstacle.h"

#include <cmath>

#include "actor/ActorBase.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void MonsterObstacle::Reflect(TypeBuilder<MonsterObstacle>& t) { t.Field("_selfCol", &MonsterObstacle::_selfCol); }

void MonsterObstacle::OnEnable() {
  if (_actor) return;
  for (SceneObject* o = Object().Parent(); o && !_actor; o = o->Parent()) _actor = o->GetComponent<ActorBase>();
}

void MonsterObstacle::OnLateUpdate(float /*dt*/) { _isFix = true; }

void MonsterObstacle::OnTriggerStay(const ContactEvent& e) {
  Collider* self = _selfCol.Get();
  if (!_isFix || !_actor || !self || e.self != self || !e.collider) return;
  const ColliderDistance d = self->Distance(*e.collider);
  if (!d.isValid || !d.isOverlapped) return;
  // With pointA at x 1 and pointB at x 0.7 the monster moves 0.3 to the left; its z is kept.
  const Vec2 push = d.pointB - d.pointA;
  if (!std::isfinite(push.x) || !std::isfinite(push.y)) return;
  const Vec3 p = _actor->GetPosition();
  _actor->SetPosition(Vec3(p.x + push.x, p.y + push.y, p.z));
}

SW_REGISTER_COMPONENT(MonsterObstacle);

}  // namespace sw
