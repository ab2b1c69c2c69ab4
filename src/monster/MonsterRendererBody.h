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

// The looks the chasers, the sideways walker and the fan shooter share.
// A hit plays the hit sound and the clip _aniHit, flashes every fill for kFlashTime and runs the
// hit effect; the clip's AnimationHitEnd event returns to _aniIdle. With eyes, the hit eyes show
// for kEyeHitTime (engine clock, DoEndHit).
// A death flings the dead body: the live body and _nodeDieHide hide, _nodeDieFly (or _nodeDie)
// shows and hops 2..3 units away from the hit over kFlyTime with height kFlyHeight; on landing
// the Landing_1 effect, the fades _actionDieColor, _nodeDie replacing _nodeDieFly, and
// DoDieLanding with LandingRadius().
// Template settings: those of MonsterRenderer, _animation, _aniIdle, _aniHit, _fillColors,
// _nodeRenderer, _nodeDie, _nodeDieFly, _nodeDieHide, _actionFly, _actionDieColor,
// _nodeEyeNormal, _nodeEyeHit, _nodeEyeDie.
class MonsterRendererBody : public MonsterRenderer {
 public:
  static constexpr float kFlashTime = 0.2f;
  static constexpr float kEyeHitTime = 0.3f;
  static constexpr float kFlyTime = 1.5f;
  static constexpr float kFlyHeight = 2.f;
  static constexpr const char* kEyeTimer = "DoEndHit";

  void Init() override;
  void PlayHit(Vec3 hitPos) override;
  void PlayDie(Vec3 hitPos) override;
  void EndHit() override;
  // Clip events.
  void AnimationHitEnd();
  void DoEndHit();

  bool IsDieLanded() const { return _isLanded; }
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
  ObjectRef _nodeEyeNormal;
  ObjectRef _nodeEyeHit;
  ObjectRef _nodeEyeDie;

 protected:
  void OnDestroy() override;
  // Landing radius of the dead body, world units.
  virtual float LandingRadius() const { return 0.5f; }
  // Which parts of the hit look this family shows.
  virtual bool HitClip() const { return true; }
  virtual bool HitFlash() const { return true; }
  virtual bool HitEyes() const { return false; }
  void Flash();
  void ShowEyes(SceneObject* eyes);
  void PlayClip(const std::string& name);
  // Starts the fling of the dead body; false when the model has no dead body to fling.
  bool Fling(Vec3 hitPos);
  virtual void OnLanded(Vec3 at);

 private:
  int _hitEndHandler = 0;
  bool _isLanded = false;
  bool _isEyeHit = false;
  bool _isDead = false;
};

}  // namespace sw
