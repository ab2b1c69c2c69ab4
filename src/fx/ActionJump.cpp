/*
 * Moves an object along a straight line with a parabola added to y. Play works out the arc and
 * places the object at the start, OnUpdate computes each position afresh from the elapsed time,
 * and EndAction lands it and calls back.
 */
#include "fx/ActionJump.h"

#include "fx/TweenClock.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"

SW_REGISTER_COMPONENT(ActionJump);

void ActionJump::Reflect(sw::TypeBuilder<ActionJump>& t) { t.Field("isWorldSpace", &ActionJump::_isWorldSpace); }

void ActionJump::Play(sw::Vec3 start, sw::Vec3 end, float height, float time, std::function<void()> callback) {
  _startPos = sw::Finite(start.xy());
  _endPos = sw::Finite(end.xy());
  _delPos = _endPos - _startPos;
  _acTotalTime = sw::Finite(time);
  _acTime = 0;
  _actionEnd = std::move(callback);
  const float h = _acTotalTime * 0.5f;
  if (h > 0) {
    // The arc must peak at half time h, so the pull is 2 * height / h² and the starting speed h
    // times that. Height 2 over 1 second gives 16 and 8: the lift is 4 - 2 = 2 at 0.5 seconds and
    // 8 - 8 = 0 at the end.
    _accelerateY = 2 * sw::Finite(height) / (h * h);
    _speedY = h * _accelerateY;
  } else {
    _accelerateY = 0;
    _speedY = 0;
  }
  PrePosition = _startPos;
  Place(_startPos);
  _isAction = true;
  if (!(_acTotalTime > 0)) EndAction();
}

void ActionJump::OnUpdate(float) {
  if (!_isAction) return;
  _acTime += TweenClock::Delta(*this);
  if (_acTime >= _acTotalTime) {
    EndAction();
    return;
  }
  const float t = _acTime;
  sw::Vec2 p = _startPos + _delPos * (t / _acTotalTime);
  p.y += _speedY * t - 0.5f * _accelerateY * t * t;
  SetPosition(p);
}

void ActionJump::EndAction() {
  // Cleared before the callback, so a callback that starts another jump is not switched off again.
  _isAction = false;
  SetPosition(_endPos);
  _actionEnd.Invoke();
}

sw::Vec2 ActionJump::CurrentPosition() const {
  return _isWorldSpace ? Object().Position() : Object().LocalPosition();
}

void ActionJump::SetPosition(sw::Vec2 p) {
  PrePosition = CurrentPosition();
  Place(p);
}

void ActionJump::Place(sw::Vec2 p) {
  if (_isWorldSpace) {
    Object().SetPosition(p);
  } else {
    Object().SetLocalPosition(p);
  }
}
