/*
 * Works on the label or mesh of the object each component sits on. The typewriter and the counter
 * update their label every frame, while the gradient recolours the vertices it is handed. The link
 * log acts on clicks, writing the link's id to the log and, if one is set, to a status label.
 */
#include "gallery/GalleryUiText.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/core/Log.h"

namespace sw::gallery {

void GalleryUiTypewriter::OnUpdate(float dt) {
  auto* label = Object().GetComponent<UiText>();
  if (!label || interval <= 0) return;
  const int total = label->CharacterCount();
  // Typing time plus the hold: 20 characters at 0.05 s and a hold of 1.5 s make 2.5 s, with the
  // full text shown from about 1 s on.
  const float cycle = total * interval + hold;
  // An empty label with no hold has a cycle of 0, and fmod by 0 gives NaN, which would then stay
  // in time_; the lower bound of one interval prevents that.
  time_ = std::fmod(time_ + dt, std::max(cycle, interval));
  label->maxVisibleCharacters = std::min(total, static_cast<int>(time_ / interval));
}

void GalleryUiCounter::OnUpdate(float) {
  if (auto* label = Object().GetComponent<UiText>()) {
    label->text = prefix + std::to_string(Engine::Get().FrameCount());
  }
}

void GalleryUiGradient::ModifyMesh(std::vector<UiVertex>& vertices) {
  if (vertices.empty()) return;
  auto [lo, hi] = std::minmax_element(vertices.begin(), vertices.end(),
                                      [](const UiVertex& a, const UiVertex& b) { return a.position.y < b.position.y; });
  const float y0 = lo->position.y, span = hi->position.y - y0;
  for (UiVertex& v : vertices) {
    // A mesh without height has no span to divide by and takes the bottom colour throughout.
    float t = span > 0 ? (v.position.y - y0) / span : 0;
    Color g = Color::Lerp(bottom, top, t);
    Color c = v.color.ToColor();
    // Multiplying keeps the vertex's own tint and alpha: a white gradient colour leaves it as it
    // was.
    v.color = UiColor32::From({c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a});
  }
}

void GalleryUiLinkLog::OnClick(const UiPointer& pointer) {
  auto* label = Object().GetComponent<UiText>();
  if (!label) return;
  std::string id = label->LinkAtScreen(pointer.position);
  // No link under the pointer: the status keeps the last one clicked.
  if (id.empty()) return;
  Log::Info("gallery: link '" + id + "' clicked");
  if (UiText* s = status.Get()) s->text = "Clicked link: <color=#ffd866>" + id + "</color>";
}

void GalleryUiTypewriter::Reflect(TypeBuilder<GalleryUiTypewriter>& t) {
  t.Field("interval", &GalleryUiTypewriter::interval).Field("hold", &GalleryUiTypewriter::hold);
}

SW_REGISTER_COMPONENT(GalleryUiTypewriter);

void GalleryUiCounter::Reflect(TypeBuilder<GalleryUiCounter>& t) {
  t.Field("prefix", &GalleryUiCounter::prefix);
}

SW_REGISTER_COMPONENT(GalleryUiCounter);

void GalleryUiGradient::Reflect(TypeBuilder<GalleryUiGradient>& t) {
  t.Field("top", &GalleryUiGradient::top).Field("bottom", &GalleryUiGradient::bottom);
}

SW_REGISTER_COMPONENT(GalleryUiGradient);

void GalleryUiLinkLog::Reflect(TypeBuilder<GalleryUiLinkLog>& t) {
  t.Field("status", &GalleryUiLinkLog::status);
}

SW_REGISTER_COMPONENT(GalleryUiLinkLog);

}  // namespace sw::gallery
