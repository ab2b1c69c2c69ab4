#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "monster/MonsterRenderer.h"
#include "platform/core/ReflectFwd.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/ObjectRef.h"

class ActionJump;
class ActionSpriteColor;

namespace sw {

class SpriteFillColor;
class SpriteRenderer;

// The shooter's looks. A hit sounds, plays _aniHit, flashes every _fillColors sprite for
// kFlashTime and runs the default hit effect; the clip's AnimationHitEnd event returns to
// _aniIdle. Death flings the body: the live parts (_nodeDieHide) hide, the flying body
// (_nodeDieFly) jumps 2 to 3 units away from the blow with _actionFly, and on landing the
// ground body (_nodeDie) takes its place, bursts Landing_1, fades (_actionDieColor) and reports
// the landing. Template settings: those of MonsterRenderer, _animation, _aniIdle, _aniHit,
// _fillColors, _nodeDieHide, _nodeDieFly, _nodeDie, _actionFly, _actionDieColor.
class MonsterRenderer1101 : public MonsterRenderer, public ClipEventListener {
 public:
  static constexpr float kFlashTime = 0.2f;
  static constexpr float kFlyTime = 1.5f;
  static constexpr float kFlyHeight = 2;
  static constexpr float kFlyMin = 2;
  static constexpr float kFlyMax = 3;
  static constexpr float kLandingRadius = 0.6f;
  static constexpr float kLandingScale = 0.7f;

  void PlayHit(Vec3 hitPos) override;
  void PlayDie(Vec3 hitPos) override;
  void OnClipEvent(std::string_view name) override;
  void AnimationHitEnd();

  bool IsFlying() const { return _isFlying; }
  bool IsLanded() const { return _isLanded; }

  static void Reflect(TypeBuilder<MonsterRenderer1101>& t);

  Ref<ClipPlayer> _animation;
  std::string _aniIdle = "Idle";
  std::string _aniHit = "Hit";
  std::vector<Ref<SpriteFillColor>> _fillColors;
  std::vector<ObjectRef> _nodeDieHide;
  ObjectRef _nodeDieFly;
  ObjectRef _nodeDie;
  Ref<ActionJump> _actionFly;
  Ref<ActionSpriteColor> _actionDieColor;

 private:
  void Landed();
  bool _isFlying = false;
  bool _isLanded = false;
};

}  // namespace sw
