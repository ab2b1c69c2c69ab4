#pragma once
#include "fx/EffectBase.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class SpriteAttackRange;

// The skill-ready ring: grows from `_startSize` to `_endSize` (diameters, world units) over
// `_time` seconds of game time, fading out after `_alphaTime`, following `TranFollow` when set.
class EffectCDEnd : public EffectBase {
 public:
  static void Reflect(TypeBuilder<EffectCDEnd>& t);

  void Init(Vec2 position) override;

  // Followed while the ring grows; cleared when it ends.
  ObjectRef TranFollow;

  float _startSize = 2;
  float _endSize = 10;
  float _time = 1;
  float _alphaTime = 1;

  float CurTime() const { return _curTime; }
  bool IsInAction() const { return _isInAction; }

 protected:
  void OnUpdate(float dt) override;

 private:
  void Draw();

  Ref<SpriteAttackRange> _range;
  float _curTime = 0;
  bool _isInAction = false;
};

}  // namespace sw
