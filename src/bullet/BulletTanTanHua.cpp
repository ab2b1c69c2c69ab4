/*
 * Drives a flower through three states: dropping with its collider off, lying still, and sliding
 * after a blow. Init starts the drop and the life timer, Landed switches the collider on, and from
 * then on OnTriggerEnter sets direction and speed while OnFixedStep moves the body and slows it.
 * _moveDir and _speed carry the motion between those two, and a speed of zero or less means at
 * rest. Reset undoes the launch for the pool.
 */
#include "bullet/BulletTanTanHua.h"

#include "actor/ActorManager.h"
#include "fx/ActionJump.h"
#include "fx/EffectManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/PhysicsGeometry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SortingGroup.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {

// EndAfter in Init and CancelInvoke in Reset must use the same name, or the timer would not be
// cancelled.
constexpr const char* kEndTimer = "BulletTanTanHua.End";
constexpr Vec2 kDropFrom{0, 1};

void Sound(GTable::AudioID id) {
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(id);
}

}  // namespace

void BulletTanTanHua::Reflect(TypeBuilder<BulletTanTanHua>& t) {
  BulletBase::Reflect(t);
  t.Field("_jump", &BulletTanTanHua::_jump)
      .Field("_collider", &BulletTanTanHua::_collider)
      .Field("_sortingGroup", &BulletTanTanHua::_sortingGroup)
      .Field("_rigidbody", &BulletTanTanHua::_rigidbody)
      .Field("_speedDecelerate", &BulletTanTanHua::_speedDecelerate);
}

void BulletTanTanHua::EnableCollider(bool on) {
  if (Collider* c = _collider.Get()) c->SetEnabled(on);
}

void BulletTanTanHua::SetSortingOrder(int order) {
  if (SortingGroup* group = _sortingGroup.Get()) group->sortingOrder = order;
}

void BulletTanTanHua::Init(const Info& in) {
  BulletBase::Init(in);
  _speed = 0;
  _moveDir = Vec3();
  _isLanded = false;
  // Off until Landed, so the blade, monsters and walls cannot touch the flower while its look is
  // still in the air.
  EnableCollider(false);
  SetSortingOrder(1);
  // Only an exact float is taken; an int or a double in Extra leaves the deceleration as it is.
  if (const float* decelerate = std::any_cast<float>(&in.Extra)) _speedDecelerate = *decelerate;
  if (ActionJump* jump = _jump.Get()) {
    jump->SetIsWorldSpace(false);
    jump->Play(Vec3(kDropFrom), Vec3(), kDropHeight, kDropTime, [this, launch = Launch()] {
      if (launch == Launch() && IsFlying()) Landed();
    });
  } else {
    // Without a jump tween there is no callback to wait for, so the flower lands at once.
    Landed();
  }
  // The timer starts at launch, so the 1 second drop counts toward the 10 seconds of life.
  EndAfter(kEndTimer, kLifeTime);
}

void BulletTanTanHua::Landed() {
  _isLanded = true;
  SetSortingOrder(0);
  EnableCollider(true);
  if (EffectManager* fx = EffectManager::Instance()) {
    if (EffectBase* land = fx->AddEffect(GTable::EffectID::Landing_1, Object().Position())) land->SetScale(kLandingScale);
  }
  Sound(GTable::AudioID::LuoDi);
}

void BulletTanTanHua::Reset() {
  BulletBase::Reset();
  if (ActionJump* jump = _jump.Get()) {
    jump->StopAction();
    // Puts the look back on its spot, even after a drop that was cut short.
    jump->Object().SetLocalPosition({});
  }
  CancelInvoke(kEndTimer);
  _speed = 0;
  _isLanded = false;
  EnableCollider(false);
}

void BulletTanTanHua::OnFixedStep(float) {
  // Written as a negated comparison so that a NaN speed also counts as at rest.
  if (!IsFlying() || !(_speed > 0)) return;
  GUserData* data = GUserData::Running();
  // The step comes from the player data's clock, not from the argument; without player data it is
  // 0 and the flower stays put.
  const float dt = data ? data->DTime().FixedTimeDelta() : 0.f;
  const Vec2 to = Object().Position() + _moveDir.xy() * (_speed * dt);
  if (Rigidbody* body = _rigidbody.Get()) {
    body->MovePosition(to);
  } else {
    Object().SetPosition(to);
  }
  // Slows after moving: at speed 10, deceleration 5 and a 0.02 step it moves 0.2 and drops to 9.9,
  // so it rests after about 2 seconds and 10 units. The last step may leave the speed slightly
  // below zero.
  _speed -= _speedDecelerate * dt;
}

Vec2 BulletTanTanHua::Normal(const Collider& a, const Collider& b) const {
  const ColliderDistance d = a.Distance(b);
  Vec2 n = d.normal.Normalized();
  // Distance may give no direction, in which case the line between the two centres stands in.
  if (n == Vec2{}) n = (b.Object().Position() - a.Object().Position()).Normalized();
  return n;
}

void BulletTanTanHua::Bounce(Vec2 n) {
  const Vec2 d = _moveDir.xy();
  // Mirrors the direction about the surface: d (1, 0) against n (-1, 0) has dot -1 and gives (-1,
  // 0). The length is kept as long as n is a unit vector, and _speed is not touched.
  _moveDir = Vec3(d - n * (2 * Vec2::Dot(n, d)));
}

void BulletTanTanHua::OnTriggerEnter(const ContactEvent& ev) {
  if (!IsContactOfThisLaunch() || !ev.collider) return;
  ActorManager* registry = ActorManager::Existing();
  ActorBase* other = registry ? registry->GetActor(ev.objectId) : nullptr;
  const Collider* self = _collider.Get();
  // Relies on the order of the Type enum: values after Box are dropped before the switch.
  if (!other || other == this || !self || static_cast<int>(other->ActorType) > static_cast<int>(Type::Box)) return;
  switch (other->ActorType) {
    case Type::Stone:
    case Type::Wall:
    case Type::RoadSigns:
    case Type::Box:
      Bounce(Normal(*ev.collider, *self));
      Sound(GTable::AudioID::Hit3);
      return;
    case Type::Monster:
      // Monsters of the flower's own camp are passed through, with neither bounce nor damage.
      if (other->ActorCamp == ActorCamp) return;
      Bounce(Normal(*ev.collider, *self));
      other->BeAttack(_info.Atk, GetPosition(), Type::Bullet);
      return;
    case Type::Weapon:
      if (other->ActorCamp != ActorCamp) return;
      _speed = _info.Speed;
      // The normal points from flower to blade, so its negative sends the flower away: a blade
      // below gives (0, -1) and a flight along (0, 1). A new blow restores the full launch speed.
      _moveDir = Vec3(-Normal(*self, *ev.collider));
      Sound(GTable::AudioID::Hit3);
      return;
    default:
      return;
  }
}

SW_REGISTER_COMPONENT(BulletTanTanHua);

}  // namespace sw
