#pragma once
#include <string>
#include <vector>

#include "actor/ActorRender.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "tables/GTableEnums.h"

class ActionScale;
class ActionSpriteFlash;

namespace sw {

class BeadCon;
class ClipPlayer;

// The looks of the role's model: its attachment points, the knock-back off whatever it bumps
// into, and the size tween of the size beads.
// Template settings: _tranPointBack, _tranPointHead, _tranPointFoot.
class RoleRenderer : public ActorRender {
 public:
  SceneObject* TranPointBack() const { return _tranPointBack.Get(); }
  SceneObject* TranPointHead() const { return _tranPointHead.Get(); }
  SceneObject* TranPointFoot() const { return _tranPointFoot.Get(); }
  ::ActionScale* ScaleTween() const;

  // Adds the scale tween to its own object.
  void Init() override;
  // Knocks the role back off `hitPoint` unless `actorID` is a registered grass, bullet, final
  // line or building, or the role's own weapon or body; unregistered colliders knock it back too.
  void DoActorCollision(int actorID, Vec3 hitPoint) override;
  // Tweens the model's uniform scale from its current x scale to `scale` in 0.3 s.
  void SetBeadScale(float scale);
  // Tweens to the controller's RoleScale when `atts` names it.
  virtual void UpdateBeadAttribute(const BeadCon& bc, const std::vector<GTable::AttributeID>& atts);

  // Types that never knock the role back: Grass, Bullet, Final, Building.
  static constexpr unsigned kNoRetreatMask = 0x1844;

  template <class T>
  static void Reflect(TypeBuilder<T>& t);

 protected:
  ObjectRef _tranPointBack;
  ObjectRef _tranPointHead;
  ObjectRef _tranPointFoot;
  Ref<::ActionScale> _actionScale;
};

// The clip-driven looks shared by the four role models: clip 0 normal, 1 hit, 2 death. The hit
// clip's end event "AniEventHitEnd" returns to the normal clip and starts the blink that shows
// the hit guard, only while the guard is on, so the end of the guard always stops it.
// Template settings: _animation, _aniNames, _spriteFlash.
class RoleRendererClips : public RoleRenderer {
 public:
  static constexpr const char* kHitEndEvent = "AniEventHitEnd";

  void Init() override;
  void PlayHit(Vec3 hitPos) override;
  void EndHitGuard() override;
  void PlayDie(Vec3 hitPos) override;
  void AniEventHitEnd();

  ClipPlayer* Animation() const;
  ::ActionSpriteFlash* SpriteFlash() const;

  template <class T>
  static void Reflect(TypeBuilder<T>& t);

 protected:
  void OnCreate() override { HookClipEvents(); }
  void OnDestroy() override;

  Ref<ClipPlayer> _animation;
  std::vector<std::string> _aniNames;
  Ref<::ActionSpriteFlash> _spriteFlash;

 private:
  void PlayClip(size_t index);
  // Listens for the hit clip's end on the current clip player, once.
  void HookClipEvents();
  int _hitEndHandler = 0;
  Ref<ClipPlayer> _handlerOn;
};

// One per role model.
class RoleRenderer1 final : public RoleRendererClips {};
class RoleRenderer2 final : public RoleRendererClips {};
class RoleRenderer3 final : public RoleRendererClips {};
class RoleRenderer4 final : public RoleRendererClips {};

}  // namespace sw
