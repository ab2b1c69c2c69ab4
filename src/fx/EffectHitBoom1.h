#pragma once
#include "fx/EffectPartical.h"

namespace sw {

// A particle hit spark tinted by its caller: SetColor gives every system a colour over lifetime
// of that colour, opaque for the first half of a particle's life and fading out over the second.
// Back in the pool it is white again.
class EffectHitBoom1 : public EffectPartical {
 public:
  static void Reflect(TypeBuilder<EffectHitBoom1>& t);

  void Reset() override;
  void SetColor(Color c) override;
};

}  // namespace sw
