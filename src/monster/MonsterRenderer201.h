#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "monster/MonsterRenderer.h"
#include "platform/core/ReflectFwd.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

// The bead carrier's looks: a hit sounds, plays its hit clip (_aniNames[1]) and bursts
// Hit_Boom_1 at the blow; the clip's AnimationHitEnd event returns to the idle clip
// (_aniNames[0]). Broken, it bursts Hit_Boom_1 and Disappear1 where it stood and is gone.
// Template settings: those of MonsterRenderer, _animation, _aniNames.
class MonsterRenderer201 : public MonsterRenderer, public ClipEventListener {
 public:
  void PlayHit(Vec3 hitPos) override;
  void PlayDie(Vec3 hitPos) override;
  void OnClipEvent(std::string_view name) override;
  void AnimationHitEnd();

  static void Reflect(TypeBuilder<MonsterRenderer201>& t);

  Ref<ClipPlayer> _animation;
  std::vector<std::string> _aniNames;

 private:
  void Play(size_t index);
};

}  // namespace sw
