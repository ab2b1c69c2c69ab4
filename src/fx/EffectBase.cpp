/*
 * Passes an effect's look and placement on to its scene object and tracks one play from Init to
 * End.
 */
#include "fx/EffectBase.h"

#include "fx/TweenClock.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void EffectBase::Init(Vec2 position) {
  SetPosition(position);
  _isPlaying = true;
}

void EffectBase::Reset() {
  SetShow(false);
  SetScale(1);
}

void EffectBase::SetScale(float s) { Object().SetLocalScale({s, s}); }

void EffectBase::SetColor(Color) {}

void EffectBase::SetRotation(float z) { Object().SetLocalRotation(z); }

void EffectBase::SetShow(bool show) { Object().SetActive(show); }

void EffectBase::SetPosition(Vec2 position) { Object().SetPosition(position); }

void EffectBase::End() {
  if (!_isPlaying) return;
  // Cleared first, so a handler that calls Init again keeps the new play running.
  _isPlaying = false;
  if (ActionEnd) ActionEnd(this);
}

float EffectBase::GameDelta() const { return TweenClock::Delta(*this); }

}  // namespace sw
