#include "fx/EffectRing.h"

#include "fx/SpriteAttackRange.h"
#include "platform/core/Math.h"

namespace sw::effect_ring {

float Size(float startSize, float endSize, float time, float curTime) {
  float f = time > 0 ? Clamp01(curTime / time) : 1.0f;
  return startSize + f * (endSize - startSize);
}

float Alpha(float time, float alphaTime, float curTime) {
  // With alphaTime at or past time the ring ends before it would fade.
  if (!(curTime > alphaTime) || time <= alphaTime) return 1;
  return Clamp01(1 - (curTime - alphaTime) / (time - alphaTime));
}

void Apply(SpriteAttackRange* range, float size, float alpha) {
  if (!range) return;
  range->SetSize(size);
  range->SetAlpha(alpha);
}

}  // namespace sw::effect_ring
