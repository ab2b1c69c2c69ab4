#pragma once
#include "fx/EffectAnimation.h"

namespace sw {

// A clip effect that lands at a random turn of 0 to 90 degrees each time.
class EffectCollision1 : public EffectAnimation {
 public:
  static void Reflect(TypeBuilder<EffectCollision1>& t);

  void Init(Vec2 position) override;
};

}  // namespace sw
