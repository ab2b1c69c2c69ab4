#pragma once
#include <string>
#include <vector>

#include "monster/MonsterRenderer.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class ActionJump;
class ActionSpriteColor;

namespace sw {

class ClipPlayer;
class SpriteFillColor;
class SpriteRenderer;

// The looks most families share: a body that flashes when hit and is flung when killed.
// A hit plays the hit sound and the clip _aniHit, flashes every fill for kFlashTime and runs the
// hit effect; the clip's AnimationHitEnd event returns to _aniIdle. With eyes, the hit eyes show
// for kEyeHitTime (engine clock, DoEndHit).
// A death stops the clip, hides the live body and _nodeDieHide, and flings the object of
// _actionFly (a world-space jump) kFlyMin..kFlyMax units away from the blow, height kFlyHeight,
// over kFlyTime; a blow dead on the centre throws it straight up. The flying pose _nodeDieFly
// shows in the air and the lying body _nodeDie once down (all the way when there is no flying
// pose). On landing: Landing_1, the fades _actionDieColor and DoDieLanding with _landingRadius.
// Without _actionFly the dead body just appears where the monster stood.
// Template settings: those of MonsterRenderer, _animation, _aniIdle, _aniHit, _fillColors,
// _nodeRenderer, _nodeDie, _nodeDieFly, _nodeDieHide, _actionFly, _actionDieColor, _spriteDie,
// _landingRadius, _nodeEyeNormal, _nodeEyeHit, _nodeEyeDie.
class MonsterRendererBody : public MonsterRenderer {
 public:
  static constexpr float kFlashTime = 0.2f;
  static constexpr float kEyeHitTime = 0.3f;
  static constexpr float kFlyMin = 2;
  static constexpr float kFlyMax = 3;
  static constexpr float kFlyHeight = 2;
  static constexpr float kFlyTime = 1.5f;
  static constexpr float kLandingScale = 0.7f;
  static constexpr const char* kEyeTimer = "DoEndHit";

  void Init() override;
  void PlayHit(Vec3 hitPos) override;
  void PlayDie(Vec3 hitPos) override;
  void EndHit() override;
  using MonsterRenderer::PlayAnimation;
  void PlayAnimation(std::string_view name, std::function<void()> ac = {}) override;
  // Clip events.
  void AnimationHitEnd();
  void DoEndHit();

  bool IsFlying() const { return _isFlying; }
  bool IsLanded() const { return _isLanded; }
  bool IsEyeHit() const { return _isEyeHit; }

  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    MonsterRenderer::Reflect(t);
    t.Field("_animation", &MonsterRendererBody::_animation)
        .Field("_aniIdle", &MonsterRendererBody::_aniIdle)
        .Field("_aniHit", &MonsterRendererBody::_aniHit)
        .Field("_fillColors", &MonsterRendererBody::_fillColors)
        .Field("_nodeRenderer", &MonsterRendererBody::_nodeRenderer)
        .Field("_nodeDie", &MonsterRendererBody::_nodeDie)
        .Field("_nodeDieFly", &MonsterRendererBody::_nodeDieFly)
        .Field("_nodeDieHide", &MonsterRendererBody::_nodeDieHide)
        .Field("_actionFly", &MonsterRendererBody::_actionFly)
        .Field("_actionDieColor", &MonsterRendererBody::_actionDieColor)
        .Field("_spriteDie", &MonsterRendererBody::_spriteDie)
        .Field("_landingRadius", &MonsterRendererBody::_landingRadius)
        .Field("_nodeEyeNormal", &MonsterRendererBody::_nodeEyeNormal)
        .Field("_nodeEyeHit", &MonsterRendererBody::_nodeEyeHit)
        .Field("_nodeEyeDie", &MonsterRendererBody::_nodeEyeDie);
  }

  Ref<ClipPlayer> _animation;
  std::string _aniIdle = "Idle";
  std::string _aniHit = "Hit";
  std::vector<Ref<SpriteFillColor>> _fillColors;
  ObjectRef _nodeRenderer;
  ObjectRef _nodeDie;
  ObjectRef _nodeDieFly;
  std::vector<ObjectRef> _nodeDieHide;
  Ref<ActionJump> _actionFly;
  std::vector<Ref<ActionSpriteColor>> _actionDieColor;
  Ref<SpriteRenderer> _spriteDie;
  float _landingRadius = 0.5f;
  ObjectRef _nodeEyeNormal;
  ObjectRef _nodeEyeHit;
  ObjectRef _nodeEyeDie;

 protected:
  void OnDestroy() override;
  // Which parts of the hit look this family shows.
  virtual bool HitClip() const { return true; }
  virtual bool HitFlash() const { return true; }
  virtual bool HitEyes() const { return false; }
  // Where the flight starts, local to the model.
  virtual Vec2 FlingStart() const { return {}; }
  // The family's extra looks as the flight begins and once the body is down.
  virtual void OnFlingBegin() {}
  virtual void OnFlingLanded() {}
  bool IsDead() const { return _isDead; }
  void Flash();
  void ShowEyes(SceneObject* eyes);
  void PlayClip(const std::string& name);
  void SetDieSorting(int order);

 private:
  void Landed();

  int _hitEndHandler = 0;
  bool _isFlying = false;
  bool _isLanded = false;
  bool _isEyeHit = false;
  bool _isDead = false;
};

}  // namespace sw
