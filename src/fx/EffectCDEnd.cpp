/*
 * Plays a ring that can travel with another object. Init clears the follow target, restarts the
 * clock and draws the first size; each update then moves the ring, adds game time and either ends
 * it or redraws it.
 */
#include "fx/EffectCDEnd.h"

#include "fx/EffectRing.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "fx/SpriteAttackRange.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void EffectCDEnd::Reflect(TypeBuilder<EffectCDEnd>& t) {
  EffectBase::Reflect(t);
  t.Field("_range", &EffectCDEnd::_range)
      .Field("_startSize", &EffectCDEnd::_startSize)
      .Field("_endSize", &EffectCDEnd::_endSize)
      .Field("_time", &EffectCDEnd::_time)
      .Field("_alphaTime", &EffectCDEnd::_alphaTime);
}

void EffectCDEnd::Init(Vec2 position) {
  EffectBase::Init(position);
  // A ring taken back early must not follow its last owner; callers set this after AddEffect.
  TranFollow = {};
  _curTime = 0;
  _isInAction = true;
  effect_ring::Apply(_range.Get(), _startSize, 1);
}

void EffectCDEnd::OnUpdate(float) {
  if (!_isInAction) return;
  // The target is looked up anew each frame; when there is none the ring stays where it is and
  // goes on growing.
  if (SceneObject* follow = TranFollow.Get()) Object().SetPosition(follow->Position());
  _curTime += GameDelta();
  if (_curTime >= _time) {
    TranFollow = {};
    _isInAction = false;
    End();
    return;
  }
  Draw();
}

// Sizes 2 to 10 over 1 second give a diameter of 4 at 0.25 seconds.
void EffectCDEnd::Draw() {
  effect_ring::Apply(_range.Get(), effect_ring::Size(_startSize, _endSize, _time, _curTime),
                     effect_ring::Alpha(_time, _alphaTime, _curTime));
}

SW_REGISTER_COMPONENT(EffectCDEnd);

}  // namespace sw
