/*
 * Answers a weapon's touch with a wave effect and a sound; nothing here takes life from the tree.
 * OnTriggerEnter looks the actor up by the contact's object id and ignores whatever is not a
 * weapon.
 */
#include "level/EnvMapGardenTree.h"

#include <cmath>

#include "actor/ActorManager.h"
#include "fx/EffectManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw {

void EnvMapGardenTree::Reflect(TypeBuilder<EnvMapGardenTree>& t) {
  ActorBase::Reflect(t);
  t.Field("_collider", &EnvMapGardenTree::_collider);
}

void EnvMapGardenTree::SetDirection(bool isRight) {
  const Vec2 scale = Object().LocalScale();
  // std::abs makes the result independent of the current sign: an x scale of -2 with false gives
  // 2, and repeating a call changes nothing.
  Object().SetLocalScale({isRight ? -std::abs(scale.x) : std::abs(scale.x), scale.y});
}

void EnvMapGardenTree::OnTriggerEnter(const ContactEvent& ev) {
  ActorManager* registry = ActorManager::Existing();
  ActorBase* actor = registry ? registry->GetActor(ev.objectId) : nullptr;
  if (!actor || actor->ActorType != Type::Weapon) return;
  sw::Collider* own = _collider ? _collider.Get() : ev.self;
  Vec2 p = ev.object ? ev.object->Position() : Object().Position();
  if (own && ev.collider) {
    const ColliderDistance d = own->Distance(*ev.collider);
    // Without a valid distance, the effect goes to the point of the tree's collider closest to the
    // other object.
    p = d.isValid ? d.pointA : own->ClosestPoint(p);
  }
  if (EffectManager* effects = EffectManager::Instance()) effects->AddEffect(GTable::EffectID::Hit_Wave_1, p);
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::Mutou);
}

SW_REGISTER_COMPONENT(EnvMapGardenTree);

}  // namespace sw
