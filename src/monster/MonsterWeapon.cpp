/*
 * Passes a blade's trigger contacts on to its owner's callback, once InitData has looked up the
 * collider and renderer.
 */
#include "monster/MonsterWeapon.h"

#include "actor/ActorCollider.h"
#include "monster/MonsterWeaponRenderer.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void MonsterWeapon::Reflect(TypeBuilder<MonsterWeapon>& t) { ActorBase::Reflect(t); }

void MonsterWeapon::InitData() {
  InitActorComponent();
  // The actor's collider component takes precedence over a Collider on the object itself.
  _collider = ActorCollider ? ActorCollider->Collider() : Object().GetComponent<sw::Collider>();
  _renderer = Object().GetComponent<MonsterWeaponRenderer>();
  _isInit = true;
}

void MonsterWeapon::PlayHit() {
  if (_renderer) _renderer->PlayHit();
}

void MonsterWeapon::PlayWeaponHitSound() {
  if (_renderer) _renderer->PlayWeaponHitSound();
}

void MonsterWeapon::OnTriggerEnter(const ContactEvent& e) {
  if (!_isInit || !ActionCollision || !e.self || !e.collider) return;
  // Contacts of another collider are dropped; if InitData found none, this filter does not apply.
  if (_collider && e.self != _collider) return;
  ActionCollision(*this, *e.self, *e.collider);
}

SW_REGISTER_COMPONENT(MonsterWeapon);

}  // namespace sw
