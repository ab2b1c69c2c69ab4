/*
 * Replaces the base contact handling with one that never calls DoSpeedUp, so a contact leaves the
 * speed used by the inherited OnUpdate alone. InitData and the weapon callbacks are the base's,
 * and reach this override through the virtual call.
 */
#include "monster/MonsterWeaponNode1403.h"

#include "actor/ActorManager.h"
#include "fx/EffectManager.h"
#include "monster/MonsterWeapon.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsGeometry.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw {

void MonsterWeaponNode1403::Reflect(TypeBuilder<MonsterWeaponNode1403>&) {}

void MonsterWeaponNode1403::WeaponCollision(MonsterWeapon& weapon, Collider& self, Collider& other) {
  if (!_isInit) return;
  ActorManager* registry = ActorManager::Existing();
  const int otherId = other.Object().InstanceId();
  ActorBase* actor = registry ? registry->GetActor(otherId) : nullptr;
  // Wider than the base's owner test: whatever hangs below the node's parent is exempt, including
  // actors beside this node.
  if (!actor || other.Object().IsDescendantOf(Object().Parent())) return;
  const ColliderDistance d = self.Distance(other);
  const Vec3 p(d.isValid ? d.pointA : self.ClosestPoint(other.Object().Position()));
  switch (actor->ActorType) {
    case ActorBase::Type::Grass:
    case ActorBase::Type::Bullet:
    case ActorBase::Type::WallVertical:
      return;
    case ActorBase::Type::Weapon:
      if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::Hit5);
      if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Hit_Boom_1, Vec2(p.x, p.y));
      // Unlike the base, a clash stops here, without PlayHit or ActionAttack.
      return;
    default:
      break;
  }
  weapon.PlayHit();
  if (ActionAttack) ActionAttack(otherId, p);
}

SW_REGISTER_COMPONENT(MonsterWeaponNode1403);

}  // namespace sw
