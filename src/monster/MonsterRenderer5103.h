#pragma once
#include <functional>
#include <string>
#include <vector>

#include "monster/MonsterRenderer.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"

namespace sw {

class ClipPlayer;
class SpriteFillColor;

// The final boss's looks: clips by index from _aniName (0 shielded, 1 weak, 2 die). A hit plays
// the hit sound, flashes every _fillColors sprite for kFlashTime, runs the default hit effects,
// shakes the camera and ends after kHitTime (HitEnd). A death plays clip 2 (no death sound) and
// sets off kDieBooms explosions below the boss, one every kDieBoomGap seconds of engine time;
// kDieBoomGap after the last it raises ActionDieEnd (the level's pass sequence).
// Template settings: those of MonsterRenderer, _animation, _aniName, _fillColors.
class MonsterRenderer5103 : public MonsterRenderer {
 public:
  static constexpr float kFlashTime = 0.2f;
  static constexpr float kHitTime = 0.5f;
  static constexpr int kDieBooms = 10;
  static constexpr float kDieBoomGap = 0.5f;
  static constexpr const char* kHitEndTimer = "HitEnd";

  std::function<void()> ActionDieEnd;

  void Init() override;
  void PlayHit(Vec3 hitPos) override;
  void PlayDie(Vec3 hitPos) override;
  void PlayAnimation(int index, std::function<void()> ac = {}) override;
  void HitEnd();

  bool IsHit() const { return _isHit; }
  int DieBooms() const { return _dieBooms; }

  static void Reflect(TypeBuilder<MonsterRenderer5103>& t);

  Ref<ClipPlayer> _animation;
  std::vector<std::string> _aniName;
  std::vector<Ref<SpriteFillColor>> _fillColors;

 private:
  Routine PlayDieEffect();
  bool _isHit = false;
  int _dieBooms = 0;
};

}  // namespace sw
