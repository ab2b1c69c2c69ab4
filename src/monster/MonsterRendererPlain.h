#pragma once
#include <string>

#include "monster/MonsterRenderer.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ClipPlayer;
class SpriteRenderer;

// The plain looks every regular monster wears until its family has its own: a hit plays the hit
// sound, flashes the body white for kFlashTime and runs the default hit effect; a death plays
// the death sound, runs the default death effect and greys the body with the clip _clipDie.
// Template settings: those of MonsterRenderer, _body (the body sprite), _animation (the clip
// player), _clipDie.
class MonsterRendererPlain : public MonsterRenderer {
 public:
  static constexpr float kFlashTime = 0.2f;
  static constexpr const char* kFlashTimer = "HitFlash";

  void PlayHit(Vec3 hitPos) override;
  void PlayDie(Vec3 hitPos) override;

  bool IsFlashing() const { return _isFlashing; }

  static void Reflect(TypeBuilder<MonsterRendererPlain>& t);

  Ref<SpriteRenderer> _body;
  Ref<ClipPlayer> _animation;
  std::string _clipDie = "MonsterGreyOut";

 private:
  void SetFlash(bool on);
  bool _isFlashing = false;
};

}  // namespace sw
