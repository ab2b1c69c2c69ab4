#pragma once
#include "fx/EffectBase.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class SpriteAttackRange;

// The explosion range ring: grows from `_startSize` to `_endSize` (diameters, world units) over
// `_time` seconds of game time and fades out after `_alphaTime`. Callers size it to the blast
// with SetData after AddEffect; the ring starts over from Init and from SetData.
class EffectBoomShow : public EffectBase {
 public:
  static void Reflect(TypeBuilder<EffectBoomShow>& t);

  void Init(Vec2 position) override;
  // Sets the four and starts over, so the first frame already shows the new start size.
  void SetData(float startSize, float endSize, float time, float alphaTime);

  float _startSize = 2;
  float _endSize = 10;
  float _time = 1;
  float _alphaTime = 1;

  float CurTime() const { return _curTime; }
  bool IsInAction() const { return _isInAction; }

 protected:
  void OnUpdate(float dt) override;

 private:
  void Start();

  Ref<SpriteAttackRange> _range;
  float _curTime = 0;
  bool _isInAction = false;
};

}  // namespace sw
