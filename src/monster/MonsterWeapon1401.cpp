/*
 * Lets a monster's blades break against other weapons. The node's WeaponCollision sorts out what
 * was struck, reports the hit through ActionAttack and finally calls Shatter on the blade. Shatter
 * starts two separate clocks: an engine timer that switches the collider off, and a game-time
 * countdown in OnUpdate that shrinks the object and then deactivates it. _isShattered is not
 * cleared again, so a blade breaks once.
 */
#include "monster/MonsterWeapon1401.h"

#include <algorithm>

#include "actor/ActorCollider.h"
#include "actor/ActorManager.h"
#include "fx/EffectManager.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw {

void MonsterWeapon1401::Reflect(TypeBuilder<MonsterWeapon1401>& t) { ActorBase::Reflect(t); }

void MonsterWeapon1401::Shatter() {
  if (_isShattered) return;
  _isShattered = true;
  _isShrinking = true;
  _shrinkTime = 0;
  // The shrink is relative to the size at this moment: a blade at scale 2 is at 1 halfway through.
  _scale = Object().LocalScale();
  // Until the timer fires the collider can still report contacts; WeaponCollision drops them by
  // asking IsShattered.
  Invoke(kColliderOffTimer, kColliderOffTime, [this] {
    if (ActorCollider) {
      ActorCollider->EnableCollider(false);
    } else if (sw::Collider* c = OwnCollider()) {
      c->SetEnabled(false);
    }
  });
  Trace& trace = GetEngine().GetTrace();
  if (trace.IsOpen()) {
    const Vec2 p = Object().Position();
    trace.Write("monster", {{"shatter", InstanceID()}, {"x", p.x}, {"y", p.y}});
  }
}

void MonsterWeapon1401::OnUpdate(float /*dt*/) {
  if (!_isShrinking) return;
  GUserData* hub = GUserData::Running();
  _shrinkTime += hub ? hub->DTime().TimeDelta() : 0.f;
  // After 0.1 of the 0.3 seconds k is about 0.67; a late frame at 0.35 is clamped to 0, so the
  // scale does not turn negative.
  const float k = std::clamp(1.f - _shrinkTime / kShrinkTime, 0.f, 1.f);
  Object().SetLocalScale(_scale * k);
  if (k > 0) return;
  _isShrinking = false;
  Object().SetActive(false);
}

void MonsterWeaponNode1401::Reflect(TypeBuilder<MonsterWeaponNode1401>&) {}

namespace {
// Climbs the parents from o and counts root itself as below, so a match at the first step is true.
bool IsBelow(const SceneObject& o, const SceneObject& root) {
  for (const SceneObject* p = &o; p; p = p->Parent()) {
    if (p == &root) return true;
  }
  return false;
}
}  // namespace

void MonsterWeaponNode1401::InitData(ActorBase::Camp camp, float speed, float speedUp, float speedUpTime) {
  MonsterWeaponNode::InitData(camp, speed, speedUp, speedUpTime);
  _monster = nullptr;
  // The nearest ancestor carrying an ActorBase is taken as the owner; the search starts at the
  // parent, leaving the pivot itself out.
  for (SceneObject* o = Object().Parent(); o && !_monster; o = o->Parent()) _monster = o->GetComponent<ActorBase>();
}

void MonsterWeaponNode1401::WeaponCollision(MonsterWeapon& weapon, Collider& self, Collider& other) {
  if (!_isInit) return;
  ActorManager* registry = ActorManager::Existing();
  const int otherId = other.Object().InstanceId();
  ActorBase* actor = registry ? registry->GetActor(otherId) : nullptr;
  // Objects that are not registered actors are ignored, and so is the monster that carries the
  // blades.
  if (!actor || actor == _monster) return;
  auto* blade = ComponentCast<MonsterWeapon1401>(&weapon);
  if (blade && blade->IsShattered()) return;
  const ColliderDistance d = self.Distance(other);
  // When the distance query gives no valid result, the point of the blade nearest the other
  // object's position stands in for the contact.
  const Vec3 p(d.isValid ? d.pointA : self.ClosestPoint(other.Object().Position()));
  bool shatter = false;
  switch (actor->ActorType) {
    case ActorBase::Type::Grass:
    case ActorBase::Type::Stone:
    case ActorBase::Type::Wall:
    case ActorBase::Type::Bullet:
    case ActorBase::Type::WallVertical:
    case ActorBase::Type::RoadSigns:
      return;
    case ActorBase::Type::Weapon:
      // Blades under this same pivot are Weapon actors too; without this test neighbours touching
      // each other would shatter.
      if (IsBelow(actor->Object(), Object())) return;
      weapon.PlayWeaponHitSound();
      if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Hit_Boom_1, Vec2(p.x, p.y));
      shatter = true;
      break;
    default:
      break;
  }
  weapon.PlayHit();
  if (ActionAttack) ActionAttack(otherId, p);
  // Only a MonsterWeapon1401 can break; another kind of blade still sounds, sparks and reports its
  // hit.
  if (shatter && blade) blade->Shatter();
}

SW_REGISTER_COMPONENT(MonsterWeapon1401);
SW_REGISTER_COMPONENT(MonsterWeaponNode1401);

}  // namespace sw
