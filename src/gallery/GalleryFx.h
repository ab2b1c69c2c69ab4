#pragma once
#include <string>
#include <vector>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

namespace sw::gallery {

// Samples of the sprite and UI effects (templates Gallery/Fx*): each drives the effect on its
// own object in a loop so a gallery scene shows it at work.

// Breaks the image apart, waits `hold` seconds, brings it back, waits again, and so on.
class GalleryFxChunkLoop : public Component {
 public:
  float hold = 0.5f;
  static void Reflect(TypeBuilder<GalleryFxChunkLoop>& t);

 protected:
  void OnStart() override { Disappear(); }

 private:
  void Disappear();
  void Appear();
};

// Animates the progress bar to each of `values` in turn, one every `interval` seconds.
class GalleryFxProgressLoop : public Component {
 public:
  std::vector<float> values{0.25f, 1, 0.6f, 0};
  float interval = 1.5f;
  static void Reflect(TypeBuilder<GalleryFxProgressLoop>& t);

 protected:
  void OnStart() override;

 private:
  size_t next_ = 0;
};

// Flashes the sprite for `flashTime` every `interval` seconds.
class GalleryFxFlashLoop : public Component {
 public:
  float interval = 0.8f;
  float flashTime = 0.2f;
  static void Reflect(TypeBuilder<GalleryFxFlashLoop>& t);

 protected:
  void OnStart() override;
};

// Grows the attack-range ring from startSize to endSize over `time`, fading out, and again.
class GalleryFxRingLoop : public Component {
 public:
  float startSize = 0.5f;
  float endSize = 2.5f;
  float time = 1.5f;
  static void Reflect(TypeBuilder<GalleryFxRingLoop>& t);

 protected:
  void OnUpdate(float dt) override;

 private:
  float elapsed_ = 0;
};

// Turns the angle of the angled gradient on its object.
class GalleryFxGradientSpin : public Component {
 public:
  float degreesPerSecond = 90;
  static void Reflect(TypeBuilder<GalleryFxGradientSpin>& t);

 protected:
  void OnUpdate(float dt) override;
};

// Shows each of `sprites` in turn through the self-sizing image, one every `interval` seconds.
class GalleryFxAdjustLoop : public Component {
 public:
  std::vector<std::string> sprites;
  float interval = 1;
  static void Reflect(TypeBuilder<GalleryFxAdjustLoop>& t);

 protected:
  void OnStart() override;

 private:
  size_t next_ = 0;
};

}  // namespace sw::gallery
