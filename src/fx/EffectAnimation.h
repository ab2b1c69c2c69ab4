#pragma once
#include <string>

#include "fx/EffectBase.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ClipPlayer;

// An effect drawn by a clip: Init plays `_aniName` (the player's first clip when empty) from its
// start, and the clip's "AnimationEnd" event ends the effect. Clips run on the engine clock.
class EffectAnimation : public EffectBase {
 public:
  static constexpr const char* kEndEvent = "AnimationEnd";

  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    EffectBase::Reflect(t);
    t.Field("_animation", &EffectAnimation::_animation).Field("_aniName", &EffectAnimation::_aniName);
  }

  void Init(Vec2 position) override;

 protected:
  void OnCreate() override;

  // The clip player (the one on this object when not set).
  Ref<ClipPlayer> _animation;
  std::string _aniName;

 private:
  void Bind();
  bool _bound = false;
};

}  // namespace sw
