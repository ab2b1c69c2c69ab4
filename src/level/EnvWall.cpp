/*
 * Turns a solid contact with the desert wall into a blow on the role: the contact's object id is
 * looked up in the actor registry, and anything but the role is ignored.
 */
#include "level/EnvWall.h"

#include "actor/ActorManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void EnvWallDesert::OnEnable() {
  if (!_collider) _collider = Object().GetComponent<sw::Collider>();
}

void EnvWallDesert::OnCollisionEnter(const ContactEvent& ev) {
  ActorManager* registry = ActorManager::Existing();
  ActorBase* actor = registry ? registry->GetActor(ev.objectId) : nullptr;
  if (!actor || actor->ActorType != Type::Role) return;
  // Without contact points the other object's position serves, or the wall's own if that object is
  // null.
  const Vec2 hit = ev.pointCount > 0 ? ev.points[0] : (ev.object ? ev.object->Position() : Object().Position());
  actor->BeAttack(1, Vec3(hit.x, hit.y, 0), Type::Wall);
}

SW_REGISTER_COMPONENT(EnvWall);
SW_REGISTER_COMPONENT(EnvWallDesert);

}  // namespace sw
