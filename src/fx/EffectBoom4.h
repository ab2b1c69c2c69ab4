#pragma once
#include "fx/EffectPartical.h"

namespace sw {

// The big burst of a boss's death: a particle effect, turned by its caller.
class EffectBoom4 : public EffectPartical {
 public:
  static void Reflect(TypeBuilder<EffectBoom4>& t);
};

}  // namespace sw
