/*
 * Moves a tossed ball through a small state machine and turns its contacts into a bat or a hit.
 * Init starts the rise, and OnFixedStep carries it through the fall or the batted flight and ends
 * it when either runs out. OnTriggerEnter makes the one change the steps cannot: a blade contact
 * during the fall sets the direction and switches to Move. _moveState decides which contacts
 * count, so both paths must keep it current.
 */
#include "bullet/BU1006BaseBall.h"

#include <cmath>

#include "actor/ActorManager.h"
#include "fx/EffectManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/PhysicsGeometry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {

constexpr float kDefaultAcc = 9.8f;

}  // namespace

void BU1006BaseBall::Reflect(TypeBuilder<BU1006BaseBall>& t) {
  BulletBase::Reflect(t);
  t.Field("_collider", &BU1006BaseBall::_collider)
      .Field("_rigidbody", &BU1006BaseBall::_rigidbody)
      .Field("_acc", &BU1006BaseBall::_acc);
}

void BU1006BaseBall::EnableCollider(bool on) {
  if (Collider* c = _collider.Get()) c->SetEnabled(on);
}

void BU1006BaseBall::Init(const Info& in) {
  BulletBase::Init(in);
  // A ball that never slows would never come down.
  if (!std::isfinite(_acc) || _acc <= 0) _acc = kDefaultAcc;
  // Untouchable until OnFixedStep turns the collider on at the top of the rise.
  EnableCollider(false);
  _moveState = MoveState::MoveUp;
  _upSpeed = kUpSpeed;
  _moveTime = 0;
  _moveDir = Vec3();
}

void BU1006BaseBall::Reset() {
  BulletBase::Reset();
  _moveState = MoveState::None;
  EnableCollider(false);
}

void BU1006BaseBall::MoveBy(Vec2 delta) {
  const Vec2 to = Object().Position() + delta;
  if (Rigidbody* body = _rigidbody.Get()) {
    body->MovePosition(to);
  } else {
    Object().SetPosition(to);
  }
}

// The state goes to None first, so a later step or contact finds nothing to act on. The effect is
// placed before End, while the ball's position is still its own.
void BU1006BaseBall::EndQuietly() {
  _moveState = MoveState::None;
  if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Disappear1, Object().Position());
  End();
}

void BU1006BaseBall::OnFixedStep(float) {
  if (!IsFlying()) return;
  GUserData* data = GUserData::Running();
  // Steps by the game clock, not the argument; with no running player data the step is zero and
  // the ball stays put.
  const float dt = data ? data->DTime().FixedTimeDelta() : 0.f;
  switch (_moveState) {
    case MoveState::MoveUp:
      // With kUpSpeed 10 and _acc 9.8 the speed runs out after about 1.02 s, some 5.1 units up.
      // The turning step only changes state and does not move the ball.
      if (_upSpeed <= 0) {
        _moveState = MoveState::MoveDown;
        EnableCollider(true);
        return;
      }
      _upSpeed -= _acc * dt;
      MoveBy({0, _upSpeed * dt});
      return;
    case MoveState::MoveDown:
      if (Object().Position().y < _info.Position.y) {
        EndQuietly();
        return;
      }
      // _upSpeed is already zero or below here, so the same formula now drops the ball faster each
      // step.
      _upSpeed -= _acc * dt;
      MoveBy({0, _upSpeed * dt});
      return;
    case MoveState::Move:
      _moveTime += dt;
      if (_moveTime >= kMoveTime) {
        EndQuietly();
        return;
      }
      MoveBy(_moveDir.xy() * (_info.Speed * dt));
      return;
    case MoveState::None:
      return;
  }
}

void BU1006BaseBall::OnTriggerEnter(const ContactEvent& ev) {
  if (!IsContactOfThisLaunch() || !ev.collider) return;
  ActorManager* registry = ActorManager::Existing();
  ActorBase* other = registry ? registry->GetActor(ev.objectId) : nullptr;
  if (!other || other == this) return;
  // Requiring MoveDown means a ball is batted once: after that it is in Move, and further blade
  // contacts change nothing.
  if (other->ActorType == Type::Weapon && other->ActorCamp == ActorCamp && _moveState == MoveState::MoveDown) {
    const Collider* self = _collider.Get();
    // The normal points from the ball to the blade: the ball flies the other way.
    Vec2 away = self ? -self->Distance(*ev.collider).normal.Normalized() : Vec2{};
    // With no usable normal, the line from the blade's centre to the ball gives the direction, and
    // straight up serves when the two centres coincide.
    if (away == Vec2{}) away = (Object().Position() - ev.collider->Object().Position()).Normalized();
    if (away == Vec2{}) away = {0, 1};
    _moveDir = Vec3(away);
    _moveState = MoveState::Move;
    _moveTime = 0;
    if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::QiPao);
    return;
  }
  if (other->ActorType == Type::Monster && other->ActorCamp != ActorCamp && _moveState == MoveState::Move) {
    // Attack and position are read before EndQuietly, so the blow does not depend on what ending
    // the bullet leaves behind.
    const int atk = _info.Atk;
    const Vec3 at = GetPosition();
    EndQuietly();
    other->BeAttack(atk, at, Type::Bullet);
  }
}

SW_REGISTER_COMPONENT(BU1006BaseBall);

}  // namespace sw
