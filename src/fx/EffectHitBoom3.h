#pragma once
#include "fx/EffectAnimation.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class SpriteRenderer;

// A clip effect tinted by its caller through `_renderer`, at a random turn of 0 to 360 degrees
// per play; back in the pool it is white again.
class EffectHitBoom3 : public EffectAnimation {
 public:
  static void Reflect(TypeBuilder<EffectHitBoom3>& t);

  void Init(Vec2 position) override;
  void Reset() override;
  void SetColor(Color c) override;

 private:
  Ref<SpriteRenderer> _renderer;
};

}  // namespace sw
