#include "fx/EffectHitBoom1.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/render/ParticleEmitter.h"

namespace sw {

void EffectHitBoom1::Reflect(TypeBuilder<EffectHitBoom1>& t) { EffectPartical::Reflect(t); }

void EffectHitBoom1::Reset() {
  EffectPartical::Reset();
  SetColor(Color::White());
}

void EffectHitBoom1::SetColor(Color c) {
  Collect();
  for (ParticleEmitter* p : _particles) {
    // Rewritten in place: the key lists keep their storage from one hit to the next.
    Gradient& g = p->colorOverLife;
    g.colors.resize(2);
    g.colors[0] = {0, c};
    g.colors[1] = {1, c};
    g.alphas.resize(3);
    g.alphas[0] = {0, 1};
    g.alphas[1] = {0.5f, 1};
    g.alphas[2] = {1, 0};
  }
}

SW_REGISTER_COMPONENT(EffectHitBoom1);

}  // namespace sw
