#pragma once
#include <string>
#include <string_view>

#include "platform/render/ClipPlayer.h"
#include "platform/scene/Component.h"
#include "platform/core/ReflectFwd.h"

namespace sw::gallery {

// Flashes the sprite on its object with the fill colour for `flashTime` every `interval` seconds,
// through the renderer's "_FillColor" and "_FillPhase" properties.
class GalleryRenderFlash : public Component {
 public:
  Color fillColor = Color::White();
  float interval = 1;
  float flashTime = 0.2f;
  float phase = 1;
  static void Reflect(TypeBuilder<GalleryRenderFlash>& t);

 protected:
  void OnStart() override;
};

// A ring that grows from startSize to endSize (world diameters) over `time`, keeping `width`
// world units of thickness and fading out over its second half, then starts again.
class GalleryRenderRingGrow : public Component {
 public:
  float startSize = 0.5f;
  float endSize = 2;
  float width = 0.2f;
  float time = 1;
  static void Reflect(TypeBuilder<GalleryRenderRingGrow>& t);

 protected:
  void OnUpdate(float dt) override;

 private:
  float elapsed_ = 0;
};

// Turns its object at a constant rate.
class GalleryRenderSpin : public Component {
 public:
  float degreesPerSecond = 90;
  static void Reflect(TypeBuilder<GalleryRenderSpin>& t);

 protected:
  void OnUpdate(float dt) override;
};

// Drives the clip player on its object: plays `actionClip` every `interval` seconds and, from its
// end callback, `idleClip`. The clip's "AniEventHitEnd" event flashes the sprite red through a
// handler; every other event reaches OnClipEvent and flashes it white.
class GalleryRenderClipDemo : public Component, public ClipEventListener {
 public:
  std::string actionClip;
  std::string idleClip;
  float interval = 1.5f;
  static void Reflect(TypeBuilder<GalleryRenderClipDemo>& t);
  void OnClipEvent(std::string_view name) override;
  int Rounds() const { return rounds_; }

 protected:
  void OnStart() override;

 private:
  void PlayAction();
  int rounds_ = 0;
};

}  // namespace sw::gallery
