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
 public:
  static void Reflect(TypeBuilder<GalleryActor>& t);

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

// Looks of a gallery actor: a hit tints the sprite on `look` towards `hitColor` and back and
// knocks the actor back; a death shrinks and fades it, then the actor goes. Both are written to
// the trace as "actor" lines.
class GalleryActorRender : public ActorRender {
 public:
  ObjectRef look;
  Color hitColor{1, 1, 1, 1};
  float hitTime = 0.25f;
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

}  // namespace sw::gallery
