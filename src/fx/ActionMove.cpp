/*
 * Runs a position tween whose passes are timed by TweenClock. Play stores the values and
 * StartAction derives the rest from them, so a tween set up by the template and one started by
 * code take the same path. OnUpdate then either adds velocity step by step (CONTINUE) or places
 * the object by the fraction the clock returns, and Finish closes a run that ends.
 */
#include "fx/ActionMove.h"

#include "fx/TweenClock.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"

SW_REGISTER_COMPONENT(ActionMove);

void ActionMove::Reflect(sw::TypeBuilder<ActionMove>& t) {
  // "type" names the component in a template entry, so the mode goes by its enumeration's name.
  t.Field("actionType", &ActionMove::_type)
      .Field("startPostion", &ActionMove::_startPostion)
      .Field("endPosition", &ActionMove::_endPosition)
      .Field("time", &ActionMove::_time)
      .Field("isLoop", &ActionMove::_isLoop)
      .Field("isPlayOnAwake", &ActionMove::_isPlayOnAwake)
      .Field("isWorldSpace", &ActionMove::_isWorldSpace);
}

void ActionMove::OnCreate() {
  if (_isPlayOnAwake) StartAction();
}

void ActionMove::Play(ActionType type, sw::Vec3 start, sw::Vec3 end, float time, bool loop,
                      std::function<void()> callback) {
  _type = type;
  _startPostion = sw::Finite(start.xy());
  _endPosition = sw::Finite(end.xy());
  _time = sw::Finite(time);
  _isLoop = loop;
  _actionEnd = std::move(callback);
  StartAction();
}

void ActionMove::StartAction() {
  _curTime = 0;
  _curPosition = _startPostion;
  _halfTime = _time * 0.5f;
  _deltaPosition = _endPosition - _startPostion;
  if (!(_time > 0)) {
    // Nothing to run: it ends where a pass ends, at once.
    _speed = {};
    // A pass there and back ends where it began, hence the start for PINGPONG. The callback runs
    // inside this call, before Play returns to its caller.
    Finish(_type == ActionType::PINGPONG ? _startPostion : _endPosition);
    return;
  }
  _speed = _deltaPosition / _time;
  SetPosition(_startPostion);
  _isAction = true;
}

void ActionMove::OnUpdate(float) {
  if (!_isAction) return;
  const float dt = TweenClock::Delta(*this);
  if (_type == ActionType::CONTINUE) {
    // This mode keeps no elapsed time: it goes past the end position at the same velocity until
    // stopped, without calling back.
    _curPosition += _speed * dt;
    SetPosition(_curPosition);
    return;
  }
  float f = 0;
  switch (TweenClock::Advance(_curTime, _time, _halfTime, _type == ActionType::PINGPONG, _isLoop, dt, f)) {
    case TweenClock::Pass::Running:
      SetPosition(_startPostion + _deltaPosition * f);
      break;
    case TweenClock::Pass::Restarted:
      SetPosition(_startPostion);
      // A looping move calls back after each pass, not just once; the object is already back at
      // the start by then.
      _actionEnd.Invoke();
      break;
    case TweenClock::Pass::Ended:
      // The stored end point is used rather than start plus change, which rounding could leave
      // slightly off.
      Finish(f > 0 ? _endPosition : _startPostion);
      break;
  }
}

void ActionMove::Finish(sw::Vec2 at) {
  // The flag falls before the callback, so a callback may call Play and keep the new move running.
  _isAction = false;
  _curPosition = at;
  SetPosition(at);
  _actionEnd.Invoke();
}

void ActionMove::SetPosition(sw::Vec2 p) {
  if (_isWorldSpace) {
    Object().SetPosition(p);
  } else {
    Object().SetLocalPosition(p);
  }
}
