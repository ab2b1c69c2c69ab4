/*
 * Spins a node's child blades and turns their contacts into strikes. InitData stores the speeds,
 * finds the owning actor and points each weapon's callback at WeaponCollision, which filters
 * contacts by actor type and passes the rest to DoSpeedUp and ActionAttack. OnUpdate only reads
 * _speedCurrent; DoSpeedUp and SpeedUpOver change it during play.
 */
#include "monster/MonsterWeaponNode.h"

#include <cmath>

#include "actor/ActorManager.h"
#include "fx/EffectManager.h"
#include "monster/MonsterWeapon.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsGeometry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {
// A NaN or infinite speed would spoil the rotation for good, so it becomes 0, which OnUpdate
// treats as standing still.
float FiniteOr0(float v) { return std::isfinite(v) ? v : 0.f; }
bool IsBelow(const SceneObject& o, const SceneObject& root) {
  for (const SceneObject* p = &o; p; p = p->Parent()) {
    if (p == &root) return true;
  }
  return false;
}
}  // namespace

void MonsterWeaponNode::Reflect(TypeBuilder<MonsterWeaponNode>&) {}

void MonsterWeaponNode::InitData(ActorBase::Camp camp, float speed, float speedUp, float speedUpTime) {
  _speedNormal = FiniteOr0(speed);
  _speedCurrent = _speedNormal;
  _speedUp = FiniteOr0(speedUp);
  _speedUpTime = FiniteOr0(speedUpTime);
  _owner = nullptr;
  // The search starts at the parent, so an ActorBase on this node itself is not found; the nearest
  // one above wins.
  for (SceneObject* o = Object().Parent(); o && !_owner; o = o->Parent()) _owner = o->GetComponent<ActorBase>();

  _weapons.clear();
  Object().GetComponentsInChildren<MonsterWeapon>(_weapons);
  for (MonsterWeapon* weapon : _weapons) {
    weapon->SetCamp(camp);
    // The call goes through the virtual WeaponCollision, so a derived node's own filter applies.
    // The bare this means the node must outlive these calls.
    weapon->ActionCollision = [this](MonsterWeapon& w, Collider& self, Collider& other) {
      WeaponCollision(w, self, other);
    };
    weapon->InitData();
  }
  _isInit = true;
}

void MonsterWeaponNode::OnUpdate(float /*dt*/) {
  if (_speedCurrent == 0) return;
  GUserData* data = GUserData::Running();
  const float dt = data ? data->DTime().TimeDelta() : 0.f;
  if (dt == 0) return;
  // fmod keeps the sign and bounds the angle: 350 plus 18 gives 8, and -350 minus 18 gives -8.
  Object().SetLocalRotation(std::fmod(Object().LocalRotation() + _speedCurrent * dt, 360.f));
}

void MonsterWeaponNode::WeaponCollision(MonsterWeapon& weapon, Collider& self, Collider& other) {
  if (!_isInit) return;
  const ColliderDistance d = self.Distance(other);
  const Vec3 p(d.isValid ? d.pointA : self.ClosestPoint(other.Object().Position()));
  ActorManager* registry = ActorManager::Existing();
  const int otherId = other.Object().InstanceId();
  ActorBase* actor = registry ? registry->GetActor(otherId) : nullptr;
  if (!actor || actor == _owner) return;
  switch (actor->ActorType) {
    case ActorBase::Type::Grass:
    case ActorBase::Type::Bullet:
    case ActorBase::Type::WallVertical:
      return;
    case ActorBase::Type::Weapon:
      // Its own blades never count.
      if (IsBelow(actor->Object(), Object())) return;
      // A clash does not end here: it goes on to the hit, the reversal and ActionAttack below.
      weapon.PlayWeaponHitSound();
      if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Hit_Boom_1, Vec2(p.x, p.y));
      break;
    default:
      break;
  }
  weapon.PlayHit();
  DoSpeedUp(self, p);
  if (ActionAttack) ActionAttack(otherId, p);
}

void MonsterWeaponNode::DoSpeedUp(Collider& self, Vec3 hitPoint) {
  const PhysicsBounds b = self.WorldShape().Bounds();
  const Vec2 c{(b.lo.x + b.hi.x) * 0.5f, (b.lo.y + b.hi.y) * 0.5f};
  const Vec2 o = Object().Position();
  // The sign tells which side of the blade was hit. With the pivot at (0,0), blade centre (2,0)
  // and hit (2,1), cross is 2, so the spin becomes -_speedUp, away from the hit.
  const float cross = (c.x - o.x) * (hitPoint.y - o.y) - (c.y - o.y) * (hitPoint.x - o.x);
  // A hit in line with the blade (cross 0) turns it clockwise.
  _speedCurrent = cross < 0 ? _speedUp : -_speedUp;
  // Dropping the pending timer gives a second hit the full raised time again.
  CancelInvoke(kSpeedUpOverTimer);
  Invoke(kSpeedUpOverTimer, _speedUpTime, [this] { SpeedUpOver(); });
}

// With a normal speed of 90, a raised -180 falls back to -90, so the blade keeps its new
// direction.
void MonsterWeaponNode::SpeedUpOver() { _speedCurrent = _speedCurrent >= 0 ? _speedNormal : -_speedNormal; }

void MonsterWeaponNode::SetWeaponShow(bool show) {
  Object().SetActive(show);
  if (!show) {
    CancelAllInvokes();
    SpeedUpOver();
  }
}

SW_REGISTER_COMPONENT(MonsterWeaponNode);

}  // namespace sw
