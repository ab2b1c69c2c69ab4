/*
 * Runs a tween of the local angle, given as a start and a change. Both Play forms end in
 * StartAction, which sets the first angle or, without a positive time, finishes at once. OnUpdate
 * then adds to a running angle for CONTINUE, or sets start plus a fraction of the change for the
 * other modes, and Finish sets the resting angle and calls back.
 */
#include "fx/ActionRotation.h"

#include "fx/TweenClock.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"

SW_REGISTER_COMPONENT(ActionRotation);

void ActionRotation::Reflect(sw::TypeBuilder<ActionRotation>& t) {
  // "type" names the component in a template entry, so the mode goes by its enumeration's name.
  t.Field("actionType", &ActionRotation::_type)
      .Field("startAngle", &ActionRotation::_startAngle)
      .Field("deltaAngle", &ActionRotation::_deltaAngle)
      .Field("time", &ActionRotation::_time)
      .Field("isLoop", &ActionRotation::_isLoop)
      .Field("isPlayOnAwake", &ActionRotation::_isPlayOnAwake);
}

void ActionRotation::OnCreate() {
  if (_isPlayOnAwake) StartAction();
}

void ActionRotation::Play(ActionType type, float startZ, float deltaZ, float time, bool loop,
                          std::function<void()> callback) {
  _type = type;
  _startAngle = sw::Finite(startZ);
  _deltaAngle = sw::Finite(deltaZ);
  _time = sw::Finite(time);
  _isLoop = loop;
  _actionEnd = std::move(callback);
  StartAction();
}

void ActionRotation::Play(ActionType type, sw::Vec3 start, sw::Vec3 delta, float time, bool loop,
                          std::function<void()> callback) {
  Play(type, start.z, delta.z, time, loop, std::move(callback));
}

void ActionRotation::StartAction() {
  _curTime = 0;
  _curRotion = _startAngle;
  _halfTime = _time * 0.5f;
  if (!(_time > 0)) {
    _speed = 0;
    // With no time to run, PINGPONG rests at its start angle and the other modes at start plus
    // change, as after a full pass.
    Finish(_type == ActionType::PINGPONG ? _startAngle : _startAngle + _deltaAngle);
    return;
  }
  // Degrees per second, used only by CONTINUE: a change of 360 over 2 seconds turns 180 a second.
  _speed = _deltaAngle / _time;
  Object().SetLocalRotation(_startAngle);
  _isAction = true;
}

void ActionRotation::OnUpdate(float) {
  if (!_isAction) return;
  const float dt = TweenClock::Delta(*this);
  if (_type == ActionType::CONTINUE) {
    // Kept within one turn, so an endless spin never loses precision.
    _curRotion = sw::WrapAngle(_curRotion + _speed * dt);
    Object().SetLocalRotation(_curRotion);
    return;
  }
  float f = 0;
  switch (TweenClock::Advance(_curTime, _time, _halfTime, _type == ActionType::PINGPONG, _isLoop, dt, f)) {
    case TweenClock::Pass::Running:
      // Computed from the start, so frame steps add up no error. The change may exceed a full
      // turn: from 90 by 720, half way is 450, which keeps both turns where an end angle would
      // lose them.
      Object().SetLocalRotation(_startAngle + _deltaAngle * f);
      break;
    case TweenClock::Pass::Restarted:
      Object().SetLocalRotation(_startAngle);
      _actionEnd.Invoke();
      break;
    case TweenClock::Pass::Ended:
      // The fraction tells where the pass stopped: 1 rests at start plus change, 0 back at the
      // start.
      Finish(_startAngle + _deltaAngle * f);
      break;
  }
}

void ActionRotation::Finish(float at) {
  // Cleared first, so that a callback which plays the next turn does not have it stopped here.
  _isAction = false;
  _curRotion = at;
  Object().SetLocalRotation(at);
  _actionEnd.Invoke();
}
