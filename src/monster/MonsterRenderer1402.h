#pragma once
#include <string>
#include <vector>

#include "monster/MonsterRenderer.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ClipPlayer;

// The turret's looks: clips by index from _aniName (0 entrance, 1 idle, 2 shot, 3 death). The
// entrance ends in the idle clip ("AniShowEnd"). A hit only sounds. A death plays the death
// sound and clip 3 and shakes the camera; the clip's "AniDieEnd" event hides the monster.
// Template settings: those of MonsterRenderer, _animation, _aniName.
class MonsterRenderer1402 : public MonsterRenderer {
 public:
  void Init() override;
  void PlayHit(Vec3 hitPos) override { MonsterRenderer::PlayHit(hitPos); }
  void PlayDie(Vec3 hitPos) override;
  void PlayAnimation(int index, std::function<void()> ac = {}) override;
  void AniShowEnd() { PlayAnimation(1); }
  void AniDieEnd();

  static void Reflect(TypeBuilder<MonsterRenderer1402>& t);

  Ref<ClipPlayer> _animation;
  std::vector<std::string> _aniName;

 protected:
  void OnDestroy() override;

 private:
  int _dieHandler = 0;
  int _showHandler = 0;
};

}  // namespace sw
