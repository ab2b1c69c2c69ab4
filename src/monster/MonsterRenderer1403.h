#pragma once
#include <string>
#include <vector>

#include "monster/MonsterRenderer.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ClipPlayer;
class SpriteRenderer;

// The charger's looks: clips by index from _aniName (0 idle, 1 wind-up, 2 dash, 3 death). A hit
// plays the hit sound, clip 0, a kFlashTime flash of the body and the default hit effect, and
// ends after kHitTime (HitEnd). A death plays the death sound and clip 3 and shakes the camera;
// the clip's "AniDieEnd" event hides the monster. It ignores contacts: the dash hitbox does the
// work. Template settings: those of MonsterRenderer, _animation, _aniName, _body.
class MonsterRenderer1403 : public MonsterRenderer {
 public:
  static constexpr float kFlashTime = 0.2f;
  static constexpr float kHitTime = 0.5f;
  static constexpr const char* kFlashTimer = "HitFlash";
  static constexpr const char* kHitEndTimer = "HitEnd";

  void Init() override;
  void DoActorCollision(int /*actorID*/, Vec3 /*hitPoint*/) override {}
  void PlayHit(Vec3 hitPos) override;
  void PlayDie(Vec3 hitPos) override;
  void PlayAnimation(int index, std::function<void()> ac = {}) override;
  void HitEnd();
  void AniDieEnd();

  bool IsHit() const { return _isHit; }

  static void Reflect(TypeBuilder<MonsterRenderer1403>& t);

  Ref<ClipPlayer> _animation;
  std::vector<std::string> _aniName;
  Ref<SpriteRenderer> _body;

 protected:
  void OnDestroy() override;

 private:
  void SetFlash(bool on);
  int _dieHandler = 0;
  bool _isHit = false;
};

}  // namespace sw
