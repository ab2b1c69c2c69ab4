#pragma once
#include "fx/EffectAnimation.h"

namespace sw {

// The role's death burst: a clip effect that keeps its own colours (SetColor does nothing).
class EffectBoom5 : public EffectAnimation {
 public:
  static void Reflect(TypeBuilder<EffectBoom5>& t);

  void SetColor(Color c) override;
};

}  // namespace sw
