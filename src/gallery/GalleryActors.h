#pragma once
#include <vector>

#include "actor/ActorBase.h"
#include "actor/ActorMove.h"
#include "actor/ActorRender.h"
#include "actor/ActorUI.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/UiPointerReceiver.h"

namespace sw::gallery {

// An actor of the gallery: finds its parts and comes alive as soon as it exists.
class GalleryActor : public ActorBase {
 protected:
  void OnCreate() override;
};

// Moves only to come home after a knock-back; the gallery has no climbing walls.
class GalleryActorMove : public ActorMove {
 public:
  // Within this distance of home it stands still.
  float homeTolerance = 0.02f;
  static void Reflect(TypeBuilder<GalleryActorMove>& t);
  void CalculateSpeed(Vec2 dir) override;

 protected:
  void OnStart() override;
  void OnFixedUpdate(float dt) override;

 private:
  Vec2 home_{};
};

// Looks of a gallery actor. A hit blinks the sprite on `look` (its ActionSpriteFlash) `hitBlinks`
// times and knocks the actor back; a death shrinks and fades the look (its ActionScale and
// ActionSpriteColor) over `dieTime`, then the actor goes. Both are written to the trace as
// "actor" lines.
class GalleryActorRender : public ActorRender {
 public:
  ObjectRef look;
  int hitBlinks = 2;
  float hitAlpha = 0.25f;
  float hitBlinkTime = 0.1f;
  float dieTime = 0.45f;
  static void Reflect(TypeBuilder<GalleryActorRender>& t);
  void PlayHit(Vec3 hitPos) override;
  void PlayDie(Vec3 hitPos) override;

 protected:
  void OnCreate() override;

 private:
  Color color_ = Color::White();  // the sprite's own colour
  Vec2 scale_{1, 1};             // the look's own scale
};

// A life bar over its actor: `fill` is scaled to the share of life left, from the left edge of
// a bar `width` wide. It goes with the actor's death.
class GalleryActorLifeBar : public ActorUI {
 public:
  ObjectRef fill;
  float width = 0.9f;
  static void Reflect(TypeBuilder<GalleryActorLifeBar>& t);

 protected:
  void OnLateUpdate(float dt) override;
};

// A pointer press on its graphic (a full-screen catcher) hits the live actor under the pointer
// with `damage`, at the pointer's world point.
class GalleryActorTap : public UiPointerReceiver {
 public:
  int damage = 1;
  // World units around the pointer that still count as on an actor.
  float reach = 0.05f;
  static void Reflect(TypeBuilder<GalleryActorTap>& t);
  unsigned PointerKinds() const override { return kPress; }
  void OnPointerDown(const UiPointer& pointer) override;

 protected:
  void OnCreate() override;

 private:
  std::vector<ActorBase*> found_;
};

// Restarts the looping CONTINUE move on its object each time it has travelled `length` from where
// it started, so it wraps round to its start instead of leaving the screen.
class GalleryTweenWrap : public Component {
 public:
  float length = 7;
  static void Reflect(TypeBuilder<GalleryTweenWrap>& t);

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  Vec2 start_{};
};

// Hops its object to `offset` and back with its ActionJump, resting `rest` seconds after each
// landing.
class GalleryJumpLoop : public Component {
 public:
  Vec2 offset{2, 0};
  float height = 1;
  float time = 0.6f;
  float rest = 0.25f;
  static void Reflect(TypeBuilder<GalleryJumpLoop>& t);

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  void Hop();
  Vec2 from_{};
  bool out_ = true;  // the next hop goes out to the offset
  float wait_ = -1;  // seconds to the next hop while resting
};

// Plays the ActionShake on its object every `interval` seconds.
class GalleryShakeLoop : public Component {
 public:
  float interval = 0.8f;
  static void Reflect(TypeBuilder<GalleryShakeLoop>& t);

 protected:
  void OnUpdate(float dt) override;

 private:
  float wait_ = 0;
};

}  // namespace sw::gallery
