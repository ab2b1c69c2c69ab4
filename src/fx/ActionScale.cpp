/*
 * Runs a tween of the local scale in x and y. Both Play forms store their values and go through
 * StartAction, which OnCreate also uses for template values. OnUpdate sets the scale from the
 * fraction TweenClock returns, and Finish sets the last scale, then calls back; the small pistol
 * hides itself through that callback.
 */
#include "fx/ActionScale.h"

#include "fx/TweenClock.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"

SW_REGISTER_COMPONENT(ActionScale);

void ActionScale::Reflect(sw::TypeBuilder<ActionScale>& t) {
  // "type" names the component in a template entry, so the mode goes by its enumeration's name.
  t.Field("actionType", &ActionScale::_type)
      .Field("startScale", &ActionScale::_startScale)
      .Field("endScale", &ActionScale::_endScale)
      .Field("time", &ActionScale::_time)
      .Field("isLoop", &ActionScale::_isLoop)
      .Field("isPlayOnAwake", &ActionScale::_isPlayOnAwake);
}

void ActionScale::OnCreate() {
  if (_isPlayOnAwake) StartAction();
}

void ActionScale::Play(ActionType type, sw::Vec3 start, sw::Vec3 end, float time, bool loop,
                       std::function<void()> callback) {
  _type = type;
  _startScale = sw::Finite(start.xy());
  _endScale = sw::Finite(end.xy());
  _time = sw::Finite(time);
  _isLoop = loop;
  _actionFinish = std::move(callback);
  StartAction();
}

void ActionScale::Play(ActionType type, float start, float end, float time, bool loop,
                       std::function<void()> callback) {
  // One number scales both axes alike; the z given here is dropped by the other form.
  Play(type, sw::Vec3(start, start, start), sw::Vec3(end, end, end), time, loop, std::move(callback));
}

void ActionScale::StartAction() {
  _curTime = 0;
  _halfTime = _time * 0.5f;
  _deltaScale = _endScale - _startScale;
  if (!(_time > 0)) {
    // Without a positive time the last scale is set and the callback runs before Play returns, so
    // the caller must be ready for it by then.
    Finish(_type == ActionType::PINGPONG ? _startScale : _endScale);
    return;
  }
  SetScale(_startScale);
  _isAction = true;
}

void ActionScale::OnUpdate(float) {
  if (!_isAction) return;
  float f = 0;
  // Only PINGPONG is told apart here; any other type runs from start to end.
  switch (TweenClock::Advance(_curTime, _time, _halfTime, _type == ActionType::PINGPONG, _isLoop,
                              TweenClock::Delta(*this), f)) {
    case TweenClock::Pass::Running:
      SetScale(_startScale + _deltaScale * f);
      break;
    case TweenClock::Pass::Restarted:
      SetScale(_startScale);
      // Called once per pass while looping, after the scale has gone back to the start.
      _actionFinish.Invoke();
      break;
    case TweenClock::Pass::Ended:
      // Taking the stored scale gives an exact end, so a shrink to zero really reaches zero.
      Finish(f > 0 ? _endScale : _startScale);
      break;
  }
}

void ActionScale::Finish(sw::Vec2 at) {
  // Dropped before the callback, which may start the next tween on this same component.
  _isAction = false;
  SetScale(at);
  _actionFinish.Invoke();
}

void ActionScale::SetScale(sw::Vec2 s) { Object().SetLocalScale(s); }
