#pragma once
#include <vector>

#include "fx/EffectBase.h"

namespace sw {

class ParticleEmitter;

// An effect of particle systems: Init restarts every system among its children, and the effect
// ends `_maxTime` engine seconds later (it runs on while the game is paused). `_maxTime` is at
// least the longest system's duration.
class EffectPartical : public EffectBase {
 public:
  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    EffectBase::Reflect(t);
    t.Field("_maxTime", &EffectPartical::_maxTime);
  }

  void Init(Vec2 position) override;
  void Reset() override;
  // Scales each particle system's own transform, not the root.
  void SetScale(float s) override;

  float MaxTime() const { return _maxTime; }

 protected:
  void OnCreate() override;
  void Collect();

  std::vector<ParticleEmitter*> _particles;
  float _maxTime = 0;

 private:
  bool _collected = false;
};

}  // namespace sw
