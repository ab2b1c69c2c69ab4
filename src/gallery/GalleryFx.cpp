/*
 * Keeps sprite and UI effects running by driving the effect component found on the same object.
 * The chunk loop chains finish callbacks, the ring and the gradient advance every frame, and the
 * others run on repeating timers. The effect is looked up at each use, and nothing happens when it
 * is absent.
 */
#include "gallery/GalleryFx.h"

#include <cmath>

#include "fx/ChunkDisappearImageUI.h"
#include "fx/SpriteAttackRange.h"
#include "fx/SpriteFillColor.h"
#include "fx/UIGradientAngle.h"
#include "fx/UIImageAdjust.h"
#include "fx/UIProgressImage.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace sw::gallery {

void GalleryFxChunkLoop::Reflect(TypeBuilder<GalleryFxChunkLoop>& t) { t.Field("hold", &GalleryFxChunkLoop::hold); }
SW_REGISTER_COMPONENT(GalleryFxChunkLoop);

// Disappear and Appear call each other through their callbacks, so `hold` is counted from the
// callback, not from the start of the animation. Without the image nothing schedules the next half
// and the loop ends.
void GalleryFxChunkLoop::Disappear() {
  auto* image = Object().GetComponent<ChunkDisappearImageUI>();
  if (!image) return;
  image->PlayDisappear([this] { Invoke("appear", hold, [this] { Appear(); }); });
}

void GalleryFxChunkLoop::Appear() {
  auto* image = Object().GetComponent<ChunkDisappearImageUI>();
  if (!image) return;
  image->PlayAppear([this] { Invoke("disappear", hold, [this] { Disappear(); }); });
}

void GalleryFxProgressLoop::Reflect(TypeBuilder<GalleryFxProgressLoop>& t) {
  t.Field("values", &GalleryFxProgressLoop::values).Field("interval", &GalleryFxProgressLoop::interval);
}
SW_REGISTER_COMPONENT(GalleryFxProgressLoop);

void GalleryFxProgressLoop::OnStart() {
  InvokeRepeating("progress", 0, interval, [this] {
    auto* bar = Object().GetComponent<UIProgressImage>();
    if (!bar || values.empty()) return;
    // The four default values run 0.25, 1, 0.6, 0; then 4 % 4 = 0 starts again at 0.25.
    bar->SetProgressByAction(values[next_++ % values.size()]);
  });
}

void GalleryFxFlashLoop::Reflect(TypeBuilder<GalleryFxFlashLoop>& t) {
  t.Field("interval", &GalleryFxFlashLoop::interval).Field("flashTime", &GalleryFxFlashLoop::flashTime);
}
SW_REGISTER_COMPONENT(GalleryFxFlashLoop);

void GalleryFxFlashLoop::OnStart() {
  // The first flash comes after one full interval, whereas the progress and sprite loops start
  // with no delay.
  InvokeRepeating("flash", interval, interval, [this] {
    if (auto* flash = Object().GetComponent<SpriteFillColor>()) flash->FillStart(flashTime);
  });
}

void GalleryFxRingLoop::Reflect(TypeBuilder<GalleryFxRingLoop>& t) {
  t.Field("startSize", &GalleryFxRingLoop::startSize)
      .Field("endSize", &GalleryFxRingLoop::endSize)
      .Field("time", &GalleryFxRingLoop::time);
}
SW_REGISTER_COMPONENT(GalleryFxRingLoop);

void GalleryFxRingLoop::OnUpdate(float dt) {
  auto* ring = Object().GetComponent<SpriteAttackRange>();
  if (!ring || time <= 0) return;
  // The remainder carries over, so the rhythm does not drift: with time 1.5, 1.4 + 0.2 becomes
  // 0.1.
  elapsed_ = std::fmod(elapsed_ + dt, time);
  const float f = elapsed_ / time;
  ring->SetSize(startSize + (endSize - startSize) * f);
  // Squaring holds the fade back at first: halfway, the default ring has size 1.5 and alpha 0.75.
  ring->SetAlpha(1 - f * f);
}

void GalleryFxGradientSpin::Reflect(TypeBuilder<GalleryFxGradientSpin>& t) {
  t.Field("degreesPerSecond", &GalleryFxGradientSpin::degreesPerSecond);
}
SW_REGISTER_COMPONENT(GalleryFxGradientSpin);

void GalleryFxGradientSpin::OnUpdate(float dt) {
  if (auto* gradient = Object().GetComponent<UIGradientAngle>()) {
    // Wrapping keeps the angle from growing without end: 350 + 18 becomes 8. A negative speed
    // works too, staying above -360.
    gradient->Angle = std::fmod(gradient->Angle + degreesPerSecond * dt, 360.0f);
  }
}

void GalleryFxAdjustLoop::Reflect(TypeBuilder<GalleryFxAdjustLoop>& t) {
  t.Field("sprites", &GalleryFxAdjustLoop::sprites).Field("interval", &GalleryFxAdjustLoop::interval);
}
SW_REGISTER_COMPONENT(GalleryFxAdjustLoop);

void GalleryFxAdjustLoop::OnStart() {
  InvokeRepeating("sprite", 0, interval, [this] {
    auto* adjust = Object().GetComponent<UIImageAdjust>();
    // The empty check also guards the remainder below against a division by zero.
    if (!adjust || sprites.empty()) return;
    const std::string& name = sprites[next_++ % sprites.size()];
    adjust->UpdateSprite(GetEngine().Sprites().Find(name));
  });
}

}  // namespace sw::gallery
