/*
 * Drives a renderer's colour by a factor from 0 (start colour) to 1 (end colour). StartAction
 * resets the clock and shows factor 0, OnUpdate lets TweenClock::Advance report how the pass
 * stands, and Finish sets the last colour and runs the callback. Stop only clears _isAction, so
 * the colour stays where it was and no callback runs.
 */
#include "fx/ActionSpriteColor.h"

#include "fx/TweenClock.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

SW_REGISTER_COMPONENT(ActionSpriteColor);

namespace {
sw::Color Finite(sw::Color c) { return {sw::Finite(c.r), sw::Finite(c.g), sw::Finite(c.b), sw::Finite(c.a, 1)}; }
}  // namespace

void ActionSpriteColor::Reflect(sw::TypeBuilder<ActionSpriteColor>& t) {
  // "type" names the component in a template entry, so the mode goes by its enumeration's name.
  t.Field("actionType", &ActionSpriteColor::_type)
      .Field("startColor", &ActionSpriteColor::_startColor)
      .Field("endColor", &ActionSpriteColor::_endColor)
      .Field("time", &ActionSpriteColor::_time)
      .Field("isLoop", &ActionSpriteColor::_isLoop)
      .Field("isPlayOnAwake", &ActionSpriteColor::_isPlayOnAwake);
}

void ActionSpriteColor::OnCreate() {
  _spriteRenderer = Object().GetComponent<sw::SpriteRenderer>();
  if (_isPlayOnAwake) StartAction();
}

sw::SpriteRenderer* ActionSpriteColor::Renderer() {
  sw::SpriteRenderer* renderer = _spriteRenderer.Get();
  if (!renderer) {
    // A renderer added after this component is found when the colour first plays.
    renderer = Object().GetComponent<sw::SpriteRenderer>();
    _spriteRenderer = renderer;
  }
  return renderer;
}

void ActionSpriteColor::Play(ActionType type, sw::Color start, sw::Color end, float time, bool loop,
                             std::function<void()> callback) {
  _type = type;
  _startColor = Finite(start);
  _endColor = Finite(end);
  _time = sw::Finite(time);
  _isLoop = loop;
  _actionFinish = std::move(callback);
  StartAction();
}

void ActionSpriteColor::StartAction() {
  _curTime = 0;
  // Derived here because _time may also come from a template field, without Play.
  _halfTime = _time * 0.5f;
  // Without a positive time, NaN included, the action ends at once even when looping: PINGPONG at
  // the start colour (factor 0), SINGLE at the end colour (1). The callback then runs inside
  // StartAction.
  if (!(_time > 0)) {
    Finish(_type == ActionType::PINGPONG ? 0.f : 1.f);
    return;
  }
  SetColor(0);
  _isAction = true;
}

void ActionSpriteColor::OnUpdate(float) {
  if (!_isAction) return;
  float f = 0;
  switch (TweenClock::Advance(_curTime, _time, _halfTime, _type == ActionType::PINGPONG, _isLoop,
                              TweenClock::Delta(*this), f)) {
    case TweenClock::Pass::Running:
      SetColor(f);
      break;
    // _isAction stays set, so a looping action calls back at each restart and goes on.
    case TweenClock::Pass::Restarted:
      SetColor(0);
      _actionFinish.Invoke();
      break;
    case TweenClock::Pass::Ended:
      Finish(f);
      break;
  }
}

void ActionSpriteColor::Finish(float factor) {
  // Cleared before the callback, which may call Play; clearing it afterwards would stop that new
  // action.
  _isAction = false;
  SetColor(factor);
  _actionFinish.Invoke();
}

void ActionSpriteColor::SetColor(float factor) {
  sw::SpriteRenderer* renderer = Renderer();
  if (!renderer) return;
  const float f = sw::Clamp01(factor);
  // Exact at both ends, so a finished pass leaves the colour it was given.
  if (f <= 0) {
    renderer->color = _startColor;
  } else if (f >= 1) {
    renderer->color = _endColor;
  } else {
    renderer->color = sw::Color::Lerp(_startColor, _endColor, f);
  }
}
