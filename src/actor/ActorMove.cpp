/*
 * Turns move and knock-back requests into body motion. Move and Retreat only store two separate
 * velocities; the fixed step adds them and hands the body its new position. Each velocity has its
 * own flag, so stopping one leaves the other running.
 */
#include "actor/ActorMove.h"

#include "actor/ActorBase.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "userdata/GUserData.h"

namespace sw {
namespace {

// The game clock's fixed step; the engine's own fixed step when no hub runs.
float GameFixedDelta(Engine& engine) {
  if (GUserData* hub = GUserData::Running()) return hub->DTime().FixedTimeDelta();
  return engine.GetClock().fixedDeltaTime;
}

}  // namespace

void ActorMove::SetRigidbody(sw::Rigidbody* body) { _rigidbody = Ref<sw::Rigidbody>(body); }

sw::Rigidbody* ActorMove::GetRigidbody() const { return _rigidbody.Get(); }

void ActorMove::InitExtraData(const std::any& /*data*/) {}

// A velocity already stored by Move keeps the old speed until Move runs again.
void ActorMove::SetMoveSpeed(float speed) { MoveSpeed = speed; }

void ActorMove::InitRetreatSpeed(float speed, float time) {
  RetreatSpeed = speed;
  RetreatTime = time;
}

void ActorMove::DoCollision(Vec3 /*hitPoint*/) {}

void ActorMove::Move(Vec2 dir) {
  dir = Finite(dir);
  if (dir.x == 0 && dir.y == 0) {
    _isMoving = false;
    _moveSpeed = {};
    return;
  }
  _isMoving = true;
  CalculateSpeed(dir);
}

void ActorMove::StopMove() {
  _isMoving = false;
  _moveSpeed = {};
}

void ActorMove::CalculateSpeed(Vec2 dir) {
  // The walls' speed lives in the running hub's battle progress; with no hub they stand still.
  if (GUserData* hub = GUserData::Running()) {
    _moveSpeed = Finite(hub->DBattle().MoveSpeed(MoveSpeed, dir).xy());
  } else {
    _moveSpeed = Finite(dir * MoveSpeed);
  }
}

void ActorMove::Retreat(Vec2 dir) {
  _retreatSpeed = Finite(dir * RetreatSpeed);
  // Drops the timer of a running knock-back, which would otherwise cut this one short: with
  // RetreatTime 0.5, a second blow at 0.3 s ends at 0.8 s, not 0.5 s.
  CancelInvoke(kRetreatTimer);
  Invoke(kRetreatTimer, RetreatTime, [this] { ResetRetreatSpeed(); });
  _isRetreat = true;
}

void ActorMove::ResetRetreatSpeed() {
  _isRetreat = false;
  _retreatSpeed = {};
}

Vec2 ActorMove::FinalSpeed() const { return _moveSpeed + _retreatSpeed; }

void ActorMove::OnFixedUpdate(float /*dt*/) {
  if (Actor && Actor->ActorState == ActorBase::State::Die) return;
  if (!_isMoving && !_isRetreat) return;
  sw::Rigidbody* body = _rigidbody.Get();
  // Searches only while no body was ever assigned; one that was assigned and is gone is not
  // replaced.
  if (!body && _rigidbody.Id() == 0) {
    body = Object().GetComponentInParent<sw::Rigidbody>();
    _rigidbody = Ref<sw::Rigidbody>(body);
  }
  if (!body) return;
  const float dt = GameFixedDelta(GetEngine());
  // With move (2, 0), knock-back (-5, 0) and a delta of 0.02, the body shifts by -0.06 in x.
  body->MovePosition(body->Position() + FinalSpeed() * dt);
}

SW_REGISTER_COMPONENT(ActorMove);

}  // namespace sw
