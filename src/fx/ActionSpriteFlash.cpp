/*
 * Steps a small state machine that writes the renderer's alpha. StartAction enters Show; OnUpdate
 * moves Show to Wait and, after the wait, either back to Show or to None. _curTime counts the
 * seconds in the present state and returns to 0 at a change, so time past a limit is not carried
 * over.
 */
#include "fx/ActionSpriteFlash.h"

#include <algorithm>

#include "fx/TweenClock.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

SW_REGISTER_COMPONENT(ActionSpriteFlash);

void ActionSpriteFlash::Reflect(sw::TypeBuilder<ActionSpriteFlash>& t) {
  t.Field("startAlpha", &ActionSpriteFlash::_startAlpha)
      .Field("endAlpha", &ActionSpriteFlash::_endAlpha)
      .Field("showTime", &ActionSpriteFlash::_showTime)
      .Field("waitTime", &ActionSpriteFlash::_waitTime)
      .Field("number", &ActionSpriteFlash::_number)
      .Field("isPlayOnAwake", &ActionSpriteFlash::_isPlayOnAwake);
}

void ActionSpriteFlash::OnCreate() {
  sw::SpriteRenderer* renderer = Object().GetComponent<sw::SpriteRenderer>();
  _spriteRenderer = renderer;
  // The base colour for ApplyAlpha: red, green and blue set on the renderer later are overwritten
  // by these.
  if (renderer) _color = renderer->color;
  if (_isPlayOnAwake) StartAction();
}

void ActionSpriteFlash::Play(int count, float startAlpha, float endAlpha, float showTime, float waitTime) {
  _number = count;
  _startAlpha = sw::Finite(startAlpha, 1);
  _endAlpha = sw::Finite(endAlpha);
  _showTime = sw::Finite(showTime);
  _waitTime = sw::Finite(waitTime);
  StartAction();
}

void ActionSpriteFlash::StartAction() {
  _curNumber = 0;
  _curTime = 0;
  _state = State::Show;
  _halfTime = _showTime * 0.5f;
}

void ActionSpriteFlash::Stop() {
  _curTime = 0;
  _state = State::None;
  ApplyAlpha(_startAlpha);
}

// Leaves _curNumber and _halfTime as they are; StartAction sets those.
void ActionSpriteFlash::SetState(State s) {
  _state = s;
  _curTime = 0;
}

void ActionSpriteFlash::OnUpdate(float) {
  switch (_state) {
    case State::None:
      return;
    case State::Show:
      _curTime += TweenClock::Delta(*this);
      // A _showTime of 0 fails this test at once, so PingPong is not reached with a zero half
      // time.
      if (_curTime < _showTime) {
        const float f = std::clamp(TweenClock::PingPong(_curTime, _halfTime), 0.f, 1.f);
        ApplyAlpha(_startAlpha + (_endAlpha - _startAlpha) * f);
      } else {
        ApplyAlpha(_startAlpha);
        _curTime = 0;
        _state = State::Wait;
      }
      return;
    case State::Wait:
      _curTime += TweenClock::Delta(*this);
      if (_curTime >= _waitTime) {
        _curTime = 0;
        // With _number 2, the first wait makes _curNumber 1 and shows again, the second makes it 2
        // and ends. At 0 or below the short circuit skips the count.
        if (_number <= 0 || ++_curNumber < _number) {
          _state = State::Show;
        } else {
          _state = State::None;
        }
      }
      return;
  }
}

void ActionSpriteFlash::ApplyAlpha(float alpha) {
  sw::SpriteRenderer* renderer = Renderer();
  if (!renderer) return;
  sw::Color c = _color;
  c.a = sw::Clamp01(alpha);
  renderer->color = c;
}
