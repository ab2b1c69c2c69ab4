#pragma once
#include <vector>

#include "fx/EffectAnimation.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

// A clip effect whose parts (`_trans`) each take a random turn of 0 to 360 degrees per play.
class EffectHitBoom2 : public EffectAnimation {
 public:
  static void Reflect(TypeBuilder<EffectHitBoom2>& t);

  void Init(Vec2 position) override;

 private:
  std::vector<ObjectRef> _trans;
};

}  // namespace sw
