#pragma once

namespace sw {

class SpriteRenderer;

// The growing, fading ring shared by the skill-ready ring and the explosion ring.
namespace effect_ring {

// Diameter at `curTime`: from `startSize` to `endSize` over `time`.
float Size(float startSize, float endSize, float time, float curTime);
// Opaque until `alphaTime`, then fading to nothing at `time`.
float Alpha(float time, float alphaTime, float curTime);
// Draws the ring at `size` and `alpha` on `ring` (a ring-material sprite renderer) with a
// thickness of `width` world units.
void Apply(SpriteRenderer* ring, float width, float size, float alpha);

}  // namespace effect_ring
}  // namespace sw
