/*
 * Flies the enhancement ball through a small state machine stepped by OnUpdate. PlayAction starts
 * MoveUp, which passes to Wait and then to Follow; Grant pays out the enhancement and returns to
 * None. The timed states share `_curTime`, which is set back to 0 at each change. Catching the
 * weapon leads to Grant, and so does the battle-enter event while a ball is still owed.
 */
#include "hub/EnhancedBall.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "fx/EffectManager.h"
#include "fx/TweenClock.h"
#include "platform/core/Reflect.h"
#include "platform/core/Trace.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleManager.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(EnhancedBall);

void EnhancedBall::Reflect(sw::TypeBuilder<EnhancedBall>& t) {
  t.Field("_view", &EnhancedBall::_view)
      .Field("_scaleTime", &EnhancedBall::_scaleTime)
      .Field("_moveTime", &EnhancedBall::_moveTime)
      .Field("_moveStart", &EnhancedBall::_moveStart)
      .Field("_moveEnd", &EnhancedBall::_moveEnd)
      .Field("_waitTime", &EnhancedBall::_waitTime)
      .Field("_followSpeed", &EnhancedBall::_followSpeed)
      .Field("_catchDistance", &EnhancedBall::_catchDistance);
}

void EnhancedBall::OnCreate() {
  SetShow(false);
  _stateWriter = GetEngine().AddStateWriter(
      [this](nlohmann::json& fields) { fields["ball"] = std::string(sw::EnumName(_state)); });
  if (!_listening) {
    _listening = true;
    sw::GEventManager::Instance().AddAction(sw::GEventKey::BATTLE_ENTER,
                                            sw::ZKAction(this, &EnhancedBall::OnBattleEnter));
  }
}

void EnhancedBall::OnDestroy() {
  // The writer reads `_state` through `this`, so it must not outlive the component.
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
}

void EnhancedBall::PlayAction() {
  // The ball is placed before SetState because the trace line records its position.
  Object().SetLocalPosition(_moveStart);
  SetShow(true);
  SetState(State::MoveUp);
  SetScale(0);
  _curTime = 0;
}

sw::Vec2 EnhancedBall::Position() const { return Object().Position(); }

sw::Vec2 EnhancedBall::LocalPosition() const { return Object().LocalPosition(); }

float EnhancedBall::Scale() const { return Object().LocalScale().x; }

void EnhancedBall::SetScale(float scale) { Object().SetLocalScale({scale, scale}); }

void EnhancedBall::SetShow(bool show) {
  if (sw::SceneObject* view = _view.Get()) view->SetActive(show);
}

void EnhancedBall::OnUpdate(float) {
  if (_state == State::None) return;
  // The step comes from TweenClock, not from the update's own argument, and is held at 0 or more
  // so the timers cannot run backwards.
  const float dt = std::max(0.f, sw::Finite(TweenClock::Delta(*this)));
  switch (_state) {
    case State::MoveUp: {
      _curTime += dt;
      // The longer of the two times ends the rise. With the defaults 0.5 and 1, the ball is at
      // full size at 0.5 but only halfway up, at y = 1, and moves on at 1.
      if (_curTime >= std::max(_scaleTime, _moveTime)) {
        // The rise ends at full size at the top, whatever the last frame's step.
        SetScale(1);
        Object().SetLocalPosition(_moveEnd);
        SetState(State::Wait);
        _curTime = 0;
        break;
      }
      // A zero time means "at once": the step is already complete.
      const float grow = _scaleTime > 0 ? std::clamp(_curTime / _scaleTime, 0.f, 1.f) : 1.f;
      const float rise = _moveTime > 0 ? std::clamp(_curTime / _moveTime, 0.f, 1.f) : 1.f;
      SetScale(grow);
      Object().SetLocalPosition(_moveStart + (_moveEnd - _moveStart) * rise);
      break;
    }
    case State::Wait:
      _curTime += dt;
      if (_curTime >= _waitTime) {
        SetState(State::Follow);
        _curTime = 0;
      }
      break;
    case State::Follow:
      Follow(dt);
      break;
    case State::None:
      break;
  }
}

void EnhancedBall::Follow(float dt) {
  // The weapon is read every frame: a weapon change replaces its node, and the ball must fly to
  // the one in hand.
  sw::RoleManager* roles = sw::RoleManager::Instance();
  const sw::SceneObject* target = roles ? roles->WeaponRendererNode() : nullptr;
  const float step = std::max(0.f, sw::Finite(_followSpeed)) * dt;
  // No weapon in hand, or a paused clock: the ball holds where it is.
  if (!target || step <= 0) return;
  const sw::Vec2 at = Position();
  const sw::Vec2 to = target->Position();
  const float distance = sw::Vec2::Distance(at, to);
  // Catching within one step keeps the ball from overshooting, and the distance left after this
  // check is above zero for the division below. At speed 5 a dt of 0.02 gives a step of 0.1, so
  // the default catch distance of 0.5 decides; above a dt of 0.1 the step does.
  if (distance < std::max(step, _catchDistance)) {
    Grant();
    return;
  }
  // Moves exactly `step` along the line to the weapon: at distance 2 with a step of 0.1, that is
  // 5% of the way.
  Object().SetPosition(at + (to - at) * (step / distance));
}

void EnhancedBall::SetState(State state) {
  _state = state;
  sw::Trace& trace = GetEngine().GetTrace();
  // The state has already changed by here; a closed trace skips only the record.
  if (!trace.IsOpen()) return;
  const sw::Vec2 at = Position();
  trace.Write("upgrade", {{"event", "ball"}, {"state", std::string(sw::EnumName(state))}, {"x", at.x}, {"y", at.y}});
}

void EnhancedBall::Grant() {
  // The state is cleared before anything is granted, so a battle-enter event arriving during the
  // calls below finds no ball owed and cannot grant again.
  SetState(State::None);
  _curTime = 0;
  if (GUserData* data = GUserData::Running(); data && data->IsInit()) data->DBattle().WeaponEnhancedEnable();
  // Each manager is looked up and skipped separately, so a missing one does not stop the steps
  // after it.
  if (sw::RoleManager* roles = sw::RoleManager::Instance()) roles->EnableWeaponEnhanced();
  SetShow(false);
  // Hiding the view leaves the object in place, so the burst appears where the ball was, which may
  // be short of the weapon when a battle cut the flight off.
  if (sw::EffectManager* fx = sw::EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Hit_Boom_1, Position());
  if (GUserData* data = GUserData::Running(); data && data->IsInit()) data->DAudio().PlaySound(GTable::AudioID::ShuiPao);
}

void EnhancedBall::OnBattleEnter(const sw::ZKEventArg&) {
  // Being in any state but None is enough: a ball still rising or waiting is granted without
  // reaching the weapon.
  if (_state != State::None) Grant();
}
