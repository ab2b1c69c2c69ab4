/*
 * Turns stick input into a velocity and moves the role's rigid body by it in the fixed step. Move
 * stores either the idle velocity or, through the virtual CalculateSpeed, the stick's; FinalSpeed
 * then adds the knock-back and applies the bead factor. RoleMove2 bypasses that result while
 * sprinting, and RoleMove4 scales the stored velocity while accelerating and scales it back
 * afterwards.
 */
#include "role/RoleMove.h"

#include <algorithm>

#include "actor/ActorBase.h"
#include "fx/ZKGhostEffect.h"
#include "pickup/BeadCon.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw {

// ---- RoleMove ----

void RoleMove::SetMoveWithScene(bool isMove) {
  _isMoveWithScene = isMove;
  // Replaces the stored velocity at once, so the new setting does not wait for the next stick
  // input.
  Move({});
}

void RoleMove::SetBeadSpeedUp(float factor) { _beadSpeedUp = Finite(factor, 1); }

void RoleMove::UpdateBeadAttribute(const BeadCon& bc, const std::vector<GTable::AttributeID>& atts) {
  // A change that does not name RoleSpeedUp keeps the current factor.
  if (std::find(atts.begin(), atts.end(), GTable::AttributeID::RoleSpeedUp) == atts.end()) return;
  SetBeadSpeedUp(bc.GetAttribute(GTable::AttributeID::RoleSpeedUp));
}

void RoleMove::Move(Vec2 dir) {
  dir = Finite(dir);
  if (dir.x != 0 || dir.y != 0) {
    CalculateSpeed(dir);
  } else {
    GUserData* hub = GUserData::Running();
    // Read at the time of the call: the drift keeps this wall speed until Move runs again.
    const float wall = hub ? hub->DBattle().WallMoveSpeed : 0;
    _moveSpeed = _isMoveWithScene ? Vec2{0, Finite(wall)} : Vec2{};
  }
  // Always moving: an idle role still runs its (drift or zero) velocity every step.
  _isMoving = true;
}

void RoleMove::CalculateSpeed(Vec2 dir) {
  float wall = 0;
  float down = 0;
  float speedUp = 0;
  if (GUserData* hub = GUserData::Running()) {
    const GUserBattle& battle = hub->DBattle();
    wall = battle.WallMoveSpeed;
    down = battle.AttributeValue(GTable::AttributeID::MoveDownSpeedAdd);
    speedUp = battle.AttributeValue(GTable::AttributeID::SpeedUpPecent);
  }
  const float s = MoveSpeed;
  // With MoveSpeed 5, wall 2, down 1 and speedUp 0.1, full up gives (5 + 2) * 1.1 = 7.7 and full
  // down -(5 + 1) * 1.1 = -6.6. Sideways motion gets only the percentage.
  const Vec2 v{dir.x * s, dir.y * (s + (dir.y > 0 ? wall : down))};
  _moveSpeed = Finite(v * (1 + speedUp));
}

Vec2 RoleMove::FinalSpeed() const { return Finite((_moveSpeed + _retreatSpeed) * _beadSpeedUp); }

Rigidbody* RoleMove::MoveBody() {
  Rigidbody* body = _rigidbody.Get();
  // The search runs only while no body was ever assigned; one that was assigned and is now gone is
  // not replaced.
  if (!body && _rigidbody.Id() == 0) {
    body = Object().GetComponentInParent<Rigidbody>();
    _rigidbody = Ref<Rigidbody>(body);
  }
  return body;
}

float RoleMove::FixedDelta() {
  if (GUserData* hub = GUserData::Running()) return hub->DTime().FixedTimeDelta();
  return GetEngine().GetClock().fixedDeltaTime;
}

void RoleMove::StepBody(Vec2 velocity, float dt) {
  if (Rigidbody* body = MoveBody()) body->MovePosition(body->Position() + velocity * dt);
}

SW_REGISTER_COMPONENT(RoleMove);

// ---- RoleMove2 ----

void RoleMove2::Reflect(TypeBuilder<RoleMove2>& t) {
  RoleMove::Reflect(t);
  t.Field("_ghostEffect", &RoleMove2::_ghostEffect);
}

void RoleMove2::EnableGhost(bool isEnable) {
  if (ZKGhostEffect* ghost = _ghostEffect.Get()) ghost->SetEnable(isEnable);
}

void RoleMove2::StartSprint(float sp, float t) {
  _isSprint = true;
  _sprintTime = Finite(t);
  // Fixed at the start, so later stick input cannot bend the sprint. Move calls CalculateSpeed
  // only for a nonzero direction, so an idle stick leaves the last heading in _m_dir.
  _sprintSpeed = Finite(_m_dir * sp);
  EnableGhost(true);
}

void RoleMove2::EndSprint() {
  _isSprint = false;
  EnableGhost(false);
}

void RoleMove2::CalculateSpeed(Vec2 dir) {
  RoleMove::CalculateSpeed(dir);
  _m_dir = Finite(dir);
}

void RoleMove2::Move(Vec2 dir) {
  // Stored before the sprint test, so a turn or release during the sprint is still known when it
  // ends.
  _stickDir = Finite(dir);
  if (_isSprint) return;
  RoleMove::Move(dir);
}

void RoleMove2::StopMove() {
  if (_isSprint) EndSprint();
  RoleMove::StopMove();
}

void RoleMove2::Retreat(Vec2 dir) {
  // The sprint has to end first, because OnFixedUpdate ignores the knock-back while _isSprint is
  // set.
  if (_isSprint) {
    EndSprint();
    // The sprint's velocity goes; the stick's takes its place under the knock-back.
    RoleMove::Move(_stickDir);
  }
  RoleMove::Retreat(dir);
}

void RoleMove2::DestroyClear() {
  if (ZKGhostEffect* ghost = _ghostEffect.Get()) ghost->Clear();
}

void RoleMove2::OnFixedUpdate(float /*dt*/) {
  if (Actor && Actor->IsDie()) return;
  const float dt = FixedDelta();
  if (_isSprint) {
    _sprintTime -= dt;
    // Copied before the sprint can end, so the last step still runs in full at sprint speed: with
    // 0.01 s left and a step of 0.02, the body moves for 0.02.
    const Vec2 velocity = _sprintSpeed;
    if (_sprintTime <= 0) {
      EndSprint();
      RoleMove::Move(_stickDir);
    }
    StepBody(velocity, dt);
    return;
  }
  if (!_isMoving && !_isRetreat) return;
  StepBody(FinalSpeed(), dt);
}

SW_REGISTER_COMPONENT(RoleMove2);

// ---- RoleMove4 ----

void RoleMove4::Reflect(TypeBuilder<RoleMove4>& t) {
  RoleMove::Reflect(t);
  t.Field("_ghostEffect", &RoleMove4::_ghostEffect);
}

void RoleMove4::EnableGhost(bool isEnable) {
  if (ZKGhostEffect* ghost = _ghostEffect.Get()) ghost->SetEnable(isEnable);
}

void RoleMove4::StartAccelerate(float scale, float t) {
  _accScale = Finite(scale, 1);
  _accTime = Finite(t);
  EnableGhost(true);
  _isAcc = true;
}

// Undoes the factor in the stored velocity, so a held stick needs no new input: 5 scaled by 2 is
// 10, and 10 * (1 / 2) gives 5 again.
void RoleMove4::EndAccelerate() {
  EnableGhost(false);
  _isAcc = false;
  // Only a velocity computed during the acceleration carries its factor.
  if (_isScaled && _accScale != 0) _moveSpeed = Finite(_moveSpeed * (1 / _accScale));
  _isScaled = false;
}

void RoleMove4::Move(Vec2 dir) {
  dir = Finite(dir);
  RoleMove::Move(dir);
  // The idle drift is never scaled.
  if (dir.x == 0 && dir.y == 0) _isScaled = false;
}

void RoleMove4::StopMove() {
  RoleMove::StopMove();
  _isScaled = false;
}

void RoleMove4::CalculateSpeed(Vec2 dir) {
  RoleMove::CalculateSpeed(dir);
  // Remembers whether this velocity was scaled; one computed before StartAccelerate stays unscaled
  // and must not be divided later.
  _isScaled = _isAcc;
  if (_isAcc) _moveSpeed = Finite(_moveSpeed * _accScale);
}

void RoleMove4::DestroyClear() {
  if (ZKGhostEffect* ghost = _ghostEffect.Get()) ghost->Clear();
}

void RoleMove4::OnFixedUpdate(float /*dt*/) {
  if (Actor && Actor->IsDie()) return;
  const float dt = FixedDelta();
  // Moves before counting down, so the step in which the time runs out is still accelerated.
  if (_isMoving || _isRetreat) StepBody(FinalSpeed(), dt);
  if (_isAcc) {
    _accTime -= dt;
    if (_accTime <= 0) EndAccelerate();
  }
}

SW_REGISTER_COMPONENT(RoleMove4);

}  // namespace sw
