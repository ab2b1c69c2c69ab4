/*
 * Runs the sweeping hand as a cycle of callbacks. OnUpdate counts the wait down and calls Attack,
 * the tip's callback starts Sweep, and the tween's callback is SweepEnd, which draws the next
 * wait. _isInAttack is held from the end of the countdown to SweepEnd and stops the countdown
 * meanwhile. _targetMove holds the actor's position: it is written to the actor on each Idle
 * update, so a move has to go through it.
 */
#include "monster/MonsterSkill5102.h"

#include <cmath>

#include "fx/ActionMove.h"
#include "monster/Monster5102Tip.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterSkillParam.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleManager.h"
#include "shell/GGameConfig.h"
#include "tables/GTableMonster.h"
#include "userdata/GUserData.h"

namespace sw {

void MonsterSkill5102::Reflect(TypeBuilder<MonsterSkill5102>& t) {
  t.Field("_tranRenderer", &MonsterSkill5102::_tranRenderer)
      .Field("_tip", &MonsterSkill5102::_tip)
      .Field("_handMove", &MonsterSkill5102::_handMove)
      .Field("_hideX", &MonsterSkill5102::_hideX);
}

void MonsterSkill5102::Init() {
  _tData = {};
  const MonsterSkillParam param(Actor);
  _tData.TimeMin = param.Float("TimeMin");
  _tData.TimeMax = param.Float("TimeMax");
  _tData.TimeHandMove = param.Float("TimeHandMove");
  GUserData* data = GUserData::Running();
  _speed = data ? data->DBattle().WallMoveSpeed : 0.f;
  _targetMove = Actor ? Actor->GetPosition() : Vec3();
  if (Monster5102Tip* tip = _tip.Get()) {
    tip->Hide();
    tip->SetLocalPositionX(_hideX);
  }
  SetRendererLocalPositionX(_hideX);
  // Draws from TimeMin and TimeMax, so it has to come after both have been read.
  SetAttackTime();
  _isInAttack = false;
  _isCanAttack = true;
}

void MonsterSkill5102::PlaceAt(Vec3 pos) {
  // Moving the actor alone would not last: the next OnUpdate writes _targetMove over its position.
  _targetMove = pos;
  if (Actor) Actor->SetPosition(pos);
}

std::string_view MonsterSkill5102::SkillStateName() const {
  if (_isInAttack) {
    const Monster5102Tip* tip = _tip.Get();
    return tip && tip->IsShowing() ? "Warn" : "Sweep";
  }
  return _isCanAttack ? "Wait" : "Off";
}

void MonsterSkill5102::SetAttackTime() { _attackTime = GetEngine().Random().Range(_tData.TimeMin, _tData.TimeMax); }

void MonsterSkill5102::SetRendererLocalPositionX(float x) {
  if (SceneObject* hand = _tranRenderer.Get()) hand->SetLocalPosition(Vec2(x, hand->LocalPosition().y));
}

void MonsterSkill5102::DoState() {
  if (!Actor || Actor->ActorState == ActorBase::State::Idle) return;
  // Dead or out of the fight: the warning goes, the hand stays where it is.
  _isCanAttack = false;
  if (Monster5102Tip* tip = _tip.Get()) tip->Hide();
}

void MonsterSkill5102::OnUpdate(float /*dt*/) {
  if (!Actor || Actor->ActorState != ActorBase::State::Idle) return;
  GUserData* data = GUserData::Running();
  // The step comes from the running user data's clock, not from the engine's argument. With no
  // running data it is 0, so the hand neither climbs nor counts down.
  const float dt = data ? data->DTime().TimeDelta() : 0.f;
  _targetMove.y += _speed * dt;
  Actor->SetPosition(_targetMove);
  // The climb above goes on during an attack and while attacks are off; only the countdown stops.
  if (_isInAttack || !_isCanAttack) return;
  _attackTime -= dt;
  if (_attackTime < 0) {
    // Must be set before Attack: without a tip and a tween, Attack runs straight through to
    // SweepEnd, which clears the flag. Set afterwards, it would stay true and block later attacks.
    _isInAttack = true;
    Attack();
  }
}

void MonsterSkill5102::Attack() {
  RoleManager* roles = RoleManager::Instance();
  if (roles && roles->RoleActor()) _targetMove.y = roles->RolePositionY();
  if (Actor) Actor->SetPosition(_targetMove);
  _fromRight = GetEngine().Random().Range(0, 1000) < 500;
  if (SceneObject* hand = _tranRenderer.Get()) {
    const Vec2 s = hand->LocalScale();
    // Taking the absolute value first makes the facing depend only on the side chosen, not on how
    // the last attack left the scale.
    hand->SetLocalScale(Vec2(_fromRight ? std::abs(s.x) : -std::abs(s.x), s.y));
  }
  SetRendererLocalPositionX(_fromRight ? _hideX : -_hideX);
  const GGameConfig& config = GGameConfig::Instance();
  if (Monster5102Tip* tip = _tip.Get()) {
    tip->SetDirection(!_fromRight);
    tip->SetLocalPositionX(_fromRight ? config.WallRight : config.WallLeft);
    tip->ShowTip([this] { Sweep(); });
  } else {
    Sweep();
  }
  Trace& trace = GetEngine().GetTrace();
  if (trace.IsOpen() && Actor) {
    trace.Write("monster", {{"family", 5102}, {"instance", Actor->InstanceID()}, {"sweep", "warn"},
                            {"side", _fromRight ? "right" : "left"}, {"y", _targetMove.y}});
  }
}

void MonsterSkill5102::Sweep() {
  // With _hideX at 7, an attack from the right runs from 7 to -2.5 and back, and one from the left
  // from -7 to 2.5 and back.
  const float from = _fromRight ? _hideX : -_hideX;
  const float to = _fromRight ? -kSweepX : kSweepX;
  ActionMove* move = _handMove.Get();
  SceneObject* hand = _tranRenderer.Get();
  if (!move || !hand) {
    // Ending the attack here starts a new wait; otherwise _isInAttack would stay set and the cycle
    // would stop.
    SweepEnd();
    return;
  }
  const float y = hand->LocalPosition().y;
  // Both end points are local positions, so the tween has to work in local space.
  move->SetIsWorldSpace(false);
  move->Play(ActionMove::ActionType::PINGPONG, Vec3(from, y), Vec3(to, y), _tData.TimeHandMove, false, [this] { SweepEnd(); });
  Trace& trace = GetEngine().GetTrace();
  if (trace.IsOpen() && Actor) {
    trace.Write("monster", {{"family", 5102}, {"instance", Actor->InstanceID()}, {"sweep", "start"}});
  }
}

void MonsterSkill5102::SweepEnd() {
  // _attackTime is below 0 after the countdown, so without a new draw the next update would attack
  // again at once.
  SetAttackTime();
  _isInAttack = false;
  Trace& trace = GetEngine().GetTrace();
  if (trace.IsOpen() && Actor) {
    trace.Write("monster", {{"family", 5102}, {"instance", Actor->InstanceID()}, {"sweep", "end"}});
  }
}

SW_REGISTER_COMPONENT(MonsterSkill5102);

}  // namespace sw
