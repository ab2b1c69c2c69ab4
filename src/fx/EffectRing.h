#pragma once

namespace sw {

class SpriteAttackRange;

// The growing, fading ring shared by the skill-ready ring and the explosion ring.
namespace effect_ring {

// Diameter at `curTime`: from `startSize` to `endSize` over `time`.
float Size(float startSize, float endSize, float time, float curTime);
// Opaque until `alphaTime`, then fading to nothing at `time`.
float Alpha(float time, float alphaTime, float curTime);
// Draws `range` (when there is one) at that diameter and alpha.
void Apply(SpriteAttackRange* range, float size, float alpha);

}  // namespace effect_ring
}  // namespace sw
