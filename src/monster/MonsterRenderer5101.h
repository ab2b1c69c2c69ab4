#pragma once
#include <functional>
#include <string>
#include <vector>

#include "monster/MonsterRenderer.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ClipPlayer;
class SpriteRenderer;

// The stomper's looks: clips by index from _aniName (0 entrance, 1 idle, 2 damaged, 3 die). The
// entrance plays when the model is built; its "AniShowEnd" event shakes the camera, raises
// ActionShowEnd and goes on to the idle clip. A hit plays the hit sound, flashes _fillColors for
// kFlashTime and runs the default hit effects; HitEnd follows kHitTime later. A death plays the
// death sound and clip 3 and switches the collider back on: the dead body stays solid.
// Contact hurts a role of another camp by the row's ATK while the stomper is in the fight.
// Template settings: those of MonsterRenderer, _animation, _aniName, _fillColors.
class MonsterRenderer5101 : public MonsterRenderer {
 public:
  static constexpr float kFlashTime = 0.2f;
  static constexpr float kHitTime = 0.25f;
  static constexpr const char* kFlashTimer = "HitFlash";
  static constexpr const char* kHitEndTimer = "HitEnd";

  void Init() override;
  void DoActorCollision(int actorID, Vec3 hitPoint) override;
  void PlayHit(Vec3 hitPos) override;
  void PlayDie(Vec3 hitPos) override;
  void PlayAnimation(int index, std::function<void()> ac = {}) override;
  void AniShowEnd();
  void HitEnd();

  bool IsHit() const { return _isHit; }

  // Contact damage shared by the bosses that hurt by touch: a Role of another camp takes the
  // row's ATK as a monster blow, unless `self` has died or left the fight.
  static void DealContactDamage(ActorBase* self, int actorID, Vec3 hitPoint);

  static void Reflect(TypeBuilder<MonsterRenderer5101>& t);

  Ref<ClipPlayer> _animation;
  std::vector<std::string> _aniName;
  std::vector<Ref<SpriteRenderer>> _fillColors;
  std::function<void()> ActionShowEnd;
  std::function<void()> ActionAniEnd;

 protected:
  void OnDestroy() override;

 private:
  void SetFlash(bool on);
  int _showHandler = 0;
  bool _isHit = false;
};

}  // namespace sw
