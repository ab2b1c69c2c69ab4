/*
 * Drives one ring sprite from game time. Init and SetData both go through Start, which zeroes the
 * clock and draws the start size at full alpha; OnUpdate then adds each frame's delta and redraws
 * size and alpha from the elapsed time until `_time` is reached.
 */
#include "fx/EffectBoomShow.h"

#include "fx/EffectRing.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "fx/SpriteAttackRange.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void EffectBoomShow::Reflect(TypeBuilder<EffectBoomShow>& t) {
  EffectBase::Reflect(t);
  t.Field("_range", &EffectBoomShow::_range)
      .Field("_startSize", &EffectBoomShow::_startSize)
      .Field("_endSize", &EffectBoomShow::_endSize)
      .Field("_time", &EffectBoomShow::_time)
      .Field("_alphaTime", &EffectBoomShow::_alphaTime);
}

void EffectBoomShow::Init(Vec2 position) {
  EffectBase::Init(position);
  Start();
}

void EffectBoomShow::SetData(float startSize, float endSize, float time, float alphaTime) {
  _startSize = startSize;
  _endSize = endSize;
  _time = time;
  _alphaTime = alphaTime;
  Start();
}

void EffectBoomShow::Start() {
  _curTime = 0;
  _isInAction = true;
  effect_ring::Apply(_range.Get(), _startSize, 1);
}

void EffectBoomShow::OnUpdate(float) {
  if (!_isInAction) return;
  _curTime += GameDelta();
  // Tested before drawing, so the last frame goes straight to End; with a `_time` of 0 the first
  // update already ends the ring.
  if (_time <= _curTime) {
    _isInAction = false;
    End();
    return;
  }
  effect_ring::Apply(_range.Get(), effect_ring::Size(_startSize, _endSize, _time, _curTime),
                     effect_ring::Alpha(_time, _alphaTime, _curTime));
}

SW_REGISTER_COMPONENT(EffectBoomShow);

}  // namespace sw
