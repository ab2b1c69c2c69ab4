#include "fx/EffectRing.h"

#include "platform/core/Math.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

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

void Apply(SpriteRenderer* ring, float width, float size, float alpha) {
  if (!ring) return;
  Sprite s = ring->GetSprite();
  float origin = s ? s.frame->SizeWorld().x : 1.0f;
  if (!(origin > 0)) origin = 1;
  ring->Object().SetLocalScale({size / origin, size / origin});
  ring->roundWidth = size > 0 ? Clamp01(width / (size * 0.5f)) : 1.0f;
  ring->roundColor.a = alpha;
}

}  // namespace sw::effect_ring
