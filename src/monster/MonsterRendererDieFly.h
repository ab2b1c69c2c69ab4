#pragma once
#include <string>
#include <vector>

#include "monster/MonsterRenderer.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class ActionJump;
class ActionRotation;
class ActionSpriteColor;

namespace sw {

class ClipPlayer;
class SpriteFillColor;
class SpriteRenderer;

// The looks shared by monsters whose dead body is flung away. A hit plays the hit sound and the
// clip _aniHit, flashes every fill for kFlashTime and runs the hit effect; the clip's
// AnimationHitEnd event goes back to _aniIdle. A death plays the death sound, stops the clip,
// hides _nodeRenderer and _nodeWeapon, flings the object of _actionFly (a world-space jump)
// kFlingMin..kFlingMax units away from the hit point with a jump of kFlingHeight over
// kFlingTime and runs the death effect. The flying pose _nodeDieFly shows during the flight and
// the lying body _nodeDie once down (all the way when there is no flying pose); on landing it
// shows Landing_1, fades the body (_actionDieColor) and reports the landing with the family's
// radius. Without _actionFly the dead body just appears where the monster stood.
// Template settings: those of MonsterRenderer, _animation, _aniIdle, _aniHit, _fillColors,
// _nodeRenderer, _nodeWeapon, _nodeDie, _nodeDieFly, _actionFly, _actionDieColor, _spriteDie
// (the lying body's sprite), _landingRadius.
class MonsterRendererDieFly : public MonsterRenderer {
 public:
  static constexpr float kFlashTime = 0.2f;
  static constexpr float kFlingMin = 2;
  static constexpr float kFlingMax = 3;
  static constexpr float kFlingHeight = 2;
  static constexpr float kFlingTime = 1.5f;
  static constexpr float kLandingEffectScale = 0.7f;

  void Init() override;
  void PlayHit(Vec3 hitPos) override;
  void PlayDie(Vec3 hitPos) override;
  void PlayAnimation(std::string_view name, std::function<void()> ac = {}) override;

  // Clip events.
  void AnimationHitEnd();

  bool IsFlying() const { return _isFlying; }
  bool HasLanded() const { return _hasLanded; }

  // Defined beside the families that use it.
  template <class T>
  static void Reflect(TypeBuilder<T>& t);

  Ref<ClipPlayer> _animation;
  std::string _aniIdle;
  std::string _aniHit;
  std::vector<Ref<SpriteFillColor>> _fillColors;
  ObjectRef _nodeRenderer;
  ObjectRef _nodeWeapon;
  ObjectRef _nodeDie;
  ObjectRef _nodeDieFly;
  Ref<ActionJump> _actionFly;
  Ref<ActionSpriteColor> _actionDieColor;
  Ref<SpriteRenderer> _spriteDie;
  float _landingRadius = 0.8f;

 protected:
  // Where the flight starts, local to the model.
  virtual Vec2 FlingStart() const { return {}; }
  // The family's extra looks as the flight begins and once the body is down.
  virtual void OnFlingBegin() {}
  virtual void OnFlingLanded() {}
  void SetDieSorting(int order);

 private:
  void Landed();

  bool _isFlying = false;
  bool _hasLanded = false;
  int _hitEndHandler = 0;
};

}  // namespace sw
