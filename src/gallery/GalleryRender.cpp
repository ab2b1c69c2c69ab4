/*
 * Animates sprites through renderer properties, scale and rotation. The flash and the clip demo
 * run on timers: one call raises the fill and a later one puts it back to 0. The ring and the spin
 * advance with frame time instead. The clip demo also chains clips, with the end of the action
 * clip starting the idle one until a repeating timer plays the action again.
 */
#include "gallery/GalleryRender.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"

namespace sw::gallery {

void GalleryRenderFlash::Reflect(TypeBuilder<GalleryRenderFlash>& t) {
  t.Field("fillColor", &GalleryRenderFlash::fillColor)
      .Field("interval", &GalleryRenderFlash::interval)
      .Field("flashTime", &GalleryRenderFlash::flashTime)
      .Field("phase", &GalleryRenderFlash::phase);
}

SW_REGISTER_COMPONENT(GalleryRenderFlash);

void GalleryRenderRingGrow::Reflect(TypeBuilder<GalleryRenderRingGrow>& t) {
  t.Field("startSize", &GalleryRenderRingGrow::startSize)
      .Field("endSize", &GalleryRenderRingGrow::endSize)
      .Field("width", &GalleryRenderRingGrow::width)
      .Field("time", &GalleryRenderRingGrow::time);
}

SW_REGISTER_COMPONENT(GalleryRenderRingGrow);

void GalleryRenderSpin::Reflect(TypeBuilder<GalleryRenderSpin>& t) {
  t.Field("degreesPerSecond", &GalleryRenderSpin::degreesPerSecond);
}

SW_REGISTER_COMPONENT(GalleryRenderSpin);

void GalleryRenderClipDemo::Reflect(TypeBuilder<GalleryRenderClipDemo>& t) {
  t.Field("actionClip", &GalleryRenderClipDemo::actionClip)
      .Field("idleClip", &GalleryRenderClipDemo::idleClip)
      .Field("interval", &GalleryRenderClipDemo::interval);
}

SW_REGISTER_COMPONENT(GalleryRenderClipDemo);

void GalleryRenderFlash::OnStart() {
  auto* renderer = Object().GetComponent<SpriteRenderer>();
  if (!renderer) return;
  renderer->SetColor("_FillColor", fillColor);
  // The first flash comes one interval after the start, not at once. With the defaults the fill is
  // on from 1.0 to 1.2 s, then from 2.0 to 2.2 s.
  InvokeRepeating("flash", interval, interval, [this] {
    auto* r = Object().GetComponent<SpriteRenderer>();
    if (!r) return;
    r->SetFloat("_FillPhase", phase);
    Invoke("flashEnd", flashTime, [this] {
      if (auto* r2 = Object().GetComponent<SpriteRenderer>()) r2->SetFloat("_FillPhase", 0);
    });
  });
}

void GalleryRenderRingGrow::OnUpdate(float dt) {
  auto* renderer = Object().GetComponent<SpriteRenderer>();
  if (!renderer || time <= 0) return;
  // The remainder carries over into the next cycle, so no time is lost at the wrap: with a time of
  // 1, 0.9 plus a frame of 0.3 gives 0.2.
  elapsed_ = std::fmod(elapsed_ + dt, time);
  float f = elapsed_ / time;
  float size = startSize + (endSize - startSize) * f;
  // The sprite's diameter at scale 1 is its width in world units.
  Sprite s = renderer->GetSprite();
  float origin = s ? s.frame->SizeWorld().x : 1.0f;
  Object().SetLocalScale({size / origin, size / origin});
  // The property takes the thickness as a share of the radius, so it must be worked out again as
  // the ring grows: with the defaults, 0.2 / 0.25 = 0.8 at the start and 0.2 / 1 = 0.2 at the end.
  renderer->SetFloat("_RoundWidth", Clamp01(width / (size * 0.5f)));
  Color c = renderer->GetColor("_RoundColor");
  // Opaque for the first half, then falling evenly to 0: at f = 0.75 the alpha is 0.5.
  c.a = f < 0.5f ? 1.0f : 1.0f - (f - 0.5f) * 2.0f;
  renderer->SetColor("_RoundColor", c);
}

void GalleryRenderSpin::OnUpdate(float dt) {
  Object().SetLocalRotation(WrapAngle(Object().LocalRotation() + degreesPerSecond * dt));
}

void GalleryRenderClipDemo::OnStart() {
  if (auto* player = Object().GetComponent<ClipPlayer>()) {
    // Added before the first PlayAction below, so that the first round has its red flash too.
    player->AddEventHandler("AniEventHitEnd", [this] {
      auto* r = Object().GetComponent<SpriteRenderer>();
      if (!r) return;
      r->SetColor("_FillColor", Color{1, 0.2f, 0.2f, 1});
      r->SetFloat("_FillPhase", 1);
      Invoke("unflash", 0.15f, [this] {
        if (auto* r2 = Object().GetComponent<SpriteRenderer>()) r2->SetFloat("_FillPhase", 0);
      });
    });
  }
  PlayAction();
  InvokeRepeating("action", interval, interval, [this] { PlayAction(); });
}

void GalleryRenderClipDemo::PlayAction() {
  auto* player = Object().GetComponent<ClipPlayer>();
  if (!player) return;
  player->Play(actionClip, [this] {
    ++rounds_;
    Log::Info("gallery: clip round " + std::to_string(rounds_) + " ended");
    if (auto* p = Object().GetComponent<ClipPlayer>()) p->Play(idleClip);
  });
}

void GalleryRenderClipDemo::OnClipEvent(std::string_view name) {
  // Left to the handler added in OnStart, so that the white flash can't replace the red one.
  if (name == "AniEventHitEnd") return;
  auto* renderer = Object().GetComponent<SpriteRenderer>();
  if (!renderer) return;
  renderer->SetColor("_FillColor", Color::White());
  renderer->SetFloat("_FillPhase", 0.8f);
  Invoke("unflash", 0.1f, [this] {
    if (auto* r = Object().GetComponent<SpriteRenderer>()) r->SetFloat("_FillPhase", 0);
  });
}

}  // namespace sw::gallery
