/*
 * Runs one outing of the weapon creature, from release to return. Init reads the settings and
 * wires the weapon node and the mover, and InitMoveInfo has to name the goal before a flight home,
 * because a goal that cannot be found counts as reached. Show raises _isOut, BeAttack raises
 * _isMoveToTarget, and OnUpdate then steers until Arrive. Death also ends in Arrive, where _isOut
 * lets ActionMoveEnd fire at most once per Show; Finish clears that flag, so a creature taken out
 * of the fight raises nothing.
 */
#include "monster/MonsterSkill5104.h"

#include <any>

#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "fx/ActionRotation.h"
#include "fx/ActionScale.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterMove5104.h"
#include "monster/MonsterSkillParam.h"
#include "monster/MonsterWeaponNode.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableMonster.h"
#include "userdata/GUserData.h"

namespace sw {

void MonsterSkill5104::Reflect(TypeBuilder<MonsterSkill5104>& t) {
  t.Field("_renderRotation", &MonsterSkill5104::_renderRotation).Field("_renderScale", &MonsterSkill5104::_renderScale);
}

void MonsterSkill5104::Init() {
  const MonsterSkillParam param(Actor);
  _tData.WpSpeed = param.Float("WpSpeed");
  _tData.WpSpeedUp = param.Float("WpSpeedUp");
  _tData.WpSpeedUpTime = param.Float("WpSpeedUpTime");
  _tData.FollowMax = param.Float("FollowMax");
  _tData.FollowMin = param.Float("FollowMin");
  _tData.FollowSpeed = param.Float("FollowSpeed");
  _tData.BackSpeed = param.Float("BackSpeed");
  _weapon = Actor->Object().GetComponentInChildren<MonsterWeaponNode>();
  if (_weapon) {
    _weapon->InitData(Actor->ActorCamp, _tData.WpSpeed, _tData.WpSpeedUp, _tData.WpSpeedUpTime);
    _weapon->ActionAttack = [this](int target, Vec3 hit) { DoWeaponAttack(target, hit); };
  }
  _move5104 = ComponentCast<MonsterMove5104>(Actor->ActorMove);
  if (_move5104) {
    _move5104->InitExtraData(MonsterMove5104::Data{_tData.FollowMax, _tData.FollowMin});
    _move5104->SetMoveSpeed(_tData.FollowSpeed);
  }
  _isMoveToTarget = false;
  // A zero id means not yet subscribed, so a second Init does not add a second listener and one
  // death does not run OnDie twice.
  if (_dieListener == 0) _dieListener = Actor->ActionDie.Add([this](ActorBase&) { OnDie(); });
}

// The target is kept as a reference and looked up again on every homing update, so its position is
// current and its loss is noticed.
void MonsterSkill5104::InitMoveInfo(SceneObject* target, float distance) {
  _moveTarget = ObjectRef(target);
  _targetDistance = distance;
}

void MonsterSkill5104::Show(Vec3 pos) {
  if (!Actor) return;
  auto* monster = ComponentCast<MonsterActor>(Actor);
  // Each release fights with its full life, whatever the last one lost.
  if (Actor->ActorAttribute && monster && monster->Row()) Actor->ActorAttribute->Init(monster->Row()->HP, monster->Row()->ATK);
  if (monster) monster->IsHitGuard = false;
  // A creature that died on its last outing must be Idle again, since BeAttack ignores a dead one.
  Actor->SetState(ActorBase::State::Idle);
  Actor->SetPosition(pos);
  Actor->SetShow(true);
  _isMoveToTarget = false;
  _isOut = true;
  if (_move5104) {
    // BeAttack left the mover at BackSpeed with following off, so both are set again here.
    _move5104->SetMoveSpeed(_tData.FollowSpeed);
    _move5104->IsFollow = true;
    _move5104->StopMove();
  }
  if (_weapon) _weapon->SetWeaponShow(true);
  if (Actor->ActorCollider) Actor->ActorCollider->EnableCollider(true);
  if (ActionRotation* turn = _renderRotation.Get()) turn->Play(ActionRotation::ActionType::SINGLE, 0.f, 360.f, 1.f, false);
  if (ActionScale* pulse = _renderScale.Get()) pulse->Play(ActionScale::ActionType::PINGPONG, 1.f, 1.2f, 1.f, false);
}

void MonsterSkill5104::BeAttack() {
  // Only the first blow of an outing counts: later ones find _isMoveToTarget set, and a creature
  // already home finds _isOut cleared.
  if (!Actor || Actor->IsDie() || _isMoveToTarget || !_isOut) return;
  _isMoveToTarget = true;
  if (_move5104) {
    // From now on OnUpdate gives the direction through Move, so following is switched off first.
    _move5104->IsFollow = false;
    _move5104->SetMoveSpeed(_tData.BackSpeed);
    _move5104->ResetRetreatSpeed();
  }
  if (_weapon) _weapon->SetWeaponShow(false);
  if (Actor->ActorCollider) Actor->ActorCollider->EnableCollider(false);
  if (ActionRotation* turn = _renderRotation.Get()) turn->Play(ActionRotation::ActionType::CONTINUE, 0.f, 720.f, 1.f, true);
  if (ActionScale* pulse = _renderScale.Get()) pulse->Stop();
}

void MonsterSkill5104::OnUpdate(float /*dt*/) {
  if (!Actor || !_isMoveToTarget) return;
  SceneObject* target = _moveTarget.Get();
  if (!target) {
    Arrive();
    return;
  }
  const Vec2 to = target->Position() - Actor->GetPosition().xy();
  const float d = to.Length();
  GUserData* data = GUserData::Running();
  // The step is measured in game time and is 0 when no game data is running. With BackSpeed 12 and
  // a frame of 0.02 it is 0.24, so at distance 0.2 the creature arrives even if _targetDistance is
  // 0.1.
  const float dt = data ? data->DTime().TimeDelta() : 0.f;
  // One frame's flight farther would pass the shield: it is home.
  if (d < _targetDistance || d <= _tData.BackSpeed * dt) {
    Arrive();
    return;
  }
  // Distance 0 has already arrived above as long as BackSpeed is not negative, so the division has
  // a nonzero d.
  if (_move5104) _move5104->Move(to * (1.f / d));
}

void MonsterSkill5104::Arrive() {
  _isMoveToTarget = false;
  if (_move5104) _move5104->StopMove();
  if (ActionRotation* turn = _renderRotation.Get()) turn->Stop();
  if (Actor) Actor->SetShow(false);
  if (!_isOut) return;
  // Cleared before the callback, so a Show made from inside it keeps its own _isOut.
  _isOut = false;
  if (ActionMoveEnd) ActionMoveEnd();
}

void MonsterSkill5104::Finish() {
  if (!Actor || Actor->IsDie()) return;
  _isMoveToTarget = false;
  _isOut = false;
  if (_move5104) {
    _move5104->IsFollow = false;
    _move5104->StopMove();
  }
  if (_weapon) _weapon->SetWeaponShow(false);
  if (Actor->ActorCollider) Actor->ActorCollider->EnableCollider(false);
  Actor->SetState(ActorBase::State::GameFinish);
}

void MonsterSkill5104::OnDie() {
  // Dead before it is home: the boss must still turn weak.
  if (_weapon) _weapon->SetWeaponShow(false);
  // A death after Arrive or Finish finds _isOut already false and raises no second ActionMoveEnd.
  Arrive();
}

SW_REGISTER_COMPONENT(MonsterSkill5104);

}  // namespace sw
