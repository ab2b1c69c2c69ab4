/*
 * Runs a charging monster as a cycle: Idle closes in on the role, AttackReady keeps aiming, Attack
 * dashes along the last aim and AttackEnd rests before Idle. OnUpdate drives it on game time, and
 * SetSkillState restarts _curTime, so each limit counts from the entry into its state. A blow, or
 * the actor leaving its own Idle state, puts the cycle back to Idle and stops the movement. Damage
 * runs beside the cycle, from the weapon node's callback into DoWeaponAttack.
 */
#include "monster/MonsterSkill1403.h"

#include <cmath>
#include <string>

#include "actor/ActorMove.h"
#include "actor/ActorRender.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterSkillParam.h"
#include "monster/MonsterWeaponNode.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleManager.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {
// Indexed by the numeric value of State, so the order must follow that enum.
constexpr const char* kStateNames[] = {"Idle", "AttackReady", "Attack", "AttackEnd"};
}  // namespace

void MonsterSkill1403::Reflect(TypeBuilder<MonsterSkill1403>& t) { t.Field("_tranRender", &MonsterSkill1403::_tranRender); }

void MonsterSkill1403::Init() {
  // Cleared first, so a repeated Init starts from defaults.
  _param = {};
  {
    const MonsterSkillParam param(Actor);
    _param.ReadyDistance = param.Float("ReadyDistance");
    _param.FollowTime = param.Float("FollowTime");
    _param.ReadyTime = param.Float("ReadyTime");
    _param.AttackTime = param.Float("AttackTime");
    _param.AttackEndTime = param.Float("AttackEndTime");
    _param.MoveSpeed = param.Float("MoveSpeed");
    _param.AttackMoveSpeed = param.Float("AttackMoveSpeed");
  }
  if (Actor && Actor->ActorMove) {
    Actor->ActorMove->SetMoveSpeed(_param.MoveSpeed);
    Actor->ActorMove->InitRetreatSpeed(5, 0.3f);
  }
  _node = Actor ? Actor->Object().GetComponentInChildren<MonsterWeaponNode>() : nullptr;
  if (_node) {
    // The dash hitbox never turns.
    _node->InitData(Actor->ActorCamp, 0, 0, 0);
    _node->ActionAttack = [this](int target, Vec3 hit) { DoWeaponAttack(target, hit); };
  }
  _state = State::Idle;
  _curTime = 0;
  _dir = {};
  // The cycle's first Idle is a state line too, so a trace shows each charge from its start.
  Trace& trace = GetEngine().GetTrace();
  if (trace.IsOpen() && Actor) {
    trace.Write("monster", {{"family", 1403}, {"instance", Actor->InstanceID()}, {"state", kStateNames[0]}});
  }
}

void MonsterSkill1403::SetSkillState(State s) {
  // The clock restarts even when the state stays the same, but only a real change is traced. A
  // blow taken in Idle therefore delays the next charge without adding a trace line.
  const bool changed = s != _state;
  _state = s;
  _curTime = 0;
  if (!changed) return;
  Trace& trace = GetEngine().GetTrace();
  if (trace.IsOpen() && Actor) {
    trace.Write("monster", {{"family", 1403}, {"instance", Actor->InstanceID()}, {"state", kStateNames[static_cast<int>(s)]}});
  }
}

void MonsterSkill1403::DoState() {
  if (!Actor) return;
  if (Actor->ActorState != ActorBase::State::Idle) {
    // State here is the skill's own cycle, apart from ActorState; resetting it means that no
    // half-finished charge resumes when the actor is Idle again.
    SetSkillState(State::Idle);
    Stop();
    if (_node && Actor->ActorState == ActorBase::State::Die) _node->SetWeaponShow(false);
  }
}

void MonsterSkill1403::BeAttack() {
  // A blow ends any charge: back to a calm drift, and FollowTime starts again.
  SetSkillState(State::Idle);
  if (Actor && Actor->ActorMove) Actor->ActorMove->SetMoveSpeed(_param.MoveSpeed);
  Stop();
}

void MonsterSkill1403::Face(Vec2 a) {
  SceneObject* render = _tranRender.Get();
  if (!render) return;
  // A zero direction (the role on its centre) gives angle 0.
  render->SetLocalRotation(Vec2::SignedAngle(Vec2(1, 0), a));
  // Facing left, the rotation alone would turn the picture upside down: for (-1, 0) the angle is
  // 180, and a negative y scale sets it upright. The fabs keeps repeated calls from flipping it
  // back and forth.
  const Vec2 s = render->LocalScale();
  render->SetLocalScale(Vec2(s.x, a.x < 0 ? -std::fabs(s.y) : std::fabs(s.y)));
}

void MonsterSkill1403::MoveAlong(Vec2 a, float speed) {
  if (!Actor || !Actor->ActorMove) return;
  Actor->ActorMove->SetMoveSpeed(speed);
  Actor->ActorMove->Move(a);
}

void MonsterSkill1403::Stop() {
  if (Actor && Actor->ActorMove) Actor->ActorMove->StopMove();
}

void MonsterSkill1403::OnUpdate(float /*dt*/) {
  if (!Actor || Actor->ActorState != ActorBase::State::Idle) return;
  RoleManager* roles = RoleManager::Instance();
  // Without a role the whole cycle freezes, its clock included.
  if (!roles || !roles->RoleActor()) return;
  GUserData* data = GUserData::Running();
  const float dt = data ? data->DTime().TimeDelta() : 0.f;
  const Vec2 role = roles->RolePosition().xy();
  // The aim starts from the render node when there is one, while the range d is measured from the
  // actor, so the two can use different points.
  const Vec2 from = _tranRender ? _tranRender->Position() : Actor->Object().Position();
  const Vec2 a = (role - from).Normalized();
  const float d = (role - Actor->Object().Position()).Length();
  _curTime += dt;
  switch (_state) {
    case State::Idle:
      Face(a);
      // Both conditions are needed. Inside ReadyDistance but before FollowTime neither branch
      // runs, and the movement already under way simply goes on. The comparison is strict: with
      // FollowTime 2 and steps of 0.5, the charge is readied at 2.5.
      if (_curTime > _param.FollowTime && d < _param.ReadyDistance) {
        SetSkillState(State::AttackReady);
        if (Actor->ActorRender) Actor->ActorRender->PlayAnimation(1);
        Stop();
      } else if (d >= _param.ReadyDistance) {
        _dir = a;
        MoveAlong(a, _param.MoveSpeed);
      }
      break;
    case State::AttackReady:
      Face(a);
      _dir = a;
      // A role that steps out of range is followed, but the ready clock keeps running and the dash
      // still comes.
      if (d > _param.ReadyDistance) {
        MoveAlong(a, _param.MoveSpeed);
      } else {
        Stop();
      }
      if (_curTime > _param.ReadyTime) {
        SetSkillState(State::Attack);
        if (Actor->ActorRender) Actor->ActorRender->PlayAnimation(2);
        // _dir was refreshed this frame and Attack never changes it, so the role can sidestep the
        // dash. This call also replaces the Stop or the slower move made just above.
        MoveAlong(_dir, _param.AttackMoveSpeed);
      }
      break;
    case State::Attack:
      if (_curTime > _param.AttackTime) {
        SetSkillState(State::AttackEnd);
        if (Actor->ActorRender) Actor->ActorRender->PlayAnimation(0);
        // Puts the normal speed back, so the dash speed does not outlast the dash.
        if (Actor->ActorMove) Actor->ActorMove->SetMoveSpeed(_param.MoveSpeed);
        Stop();
      }
      break;
    case State::AttackEnd:
      // Entering Idle zeroes the clock, so FollowTime must pass in full before the next charge.
      if (_curTime > _param.AttackEndTime) SetSkillState(State::Idle);
      break;
  }
}

SW_REGISTER_COMPONENT(MonsterSkill1403);

}  // namespace sw
