/*
 * Recolours a mesh in two passes: the first finds its lowest and highest y, the second blends each
 * vertex between the two colours by its height in that span. The range comes from the vertices
 * themselves, not from the graphic's rectangle, so it follows the mesh's real extent.
 */
#include "fx/UIGradient.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"

namespace sw {

void UIGradient::Reflect(TypeBuilder<UIGradient>& t) {
  t.Field("topColor", &UIGradient::topColor).Field("bottomColor", &UIGradient::bottomColor);
}

SW_REGISTER_COMPONENT(UIGradient);

void UIGradient::ModifyMesh(std::vector<UiVertex>& vertices) {
  if (vertices.empty()) return;
  float lowest = vertices[0].position.y, highest = lowest;
  for (const UiVertex& v : vertices) {
    lowest = std::min(lowest, v.position.y);
    highest = std::max(highest, v.position.y);
  }
  const float span = highest - lowest;
  const UiColor32 top = UiColor32::From(topColor), bottom = UiColor32::From(bottomColor);
  auto channel = [](uint8_t b, uint8_t t, float f) {
    // Worked out in float because top may be less than bottom; the cast then drops the fraction,
    // so halfway from 0 to 255 gives 127.
    return static_cast<uint8_t>(Clamp(static_cast<float>(b) + (static_cast<float>(t) - static_cast<float>(b)) * f, 0, 255));
  };
  for (UiVertex& v : vertices) {
    // A flat mesh has no height to spread over: every vertex counts as the bottom.
    const float f = span > 0 ? Clamp01(Finite((v.position.y - lowest) / span)) : 0.0f;
    v.color = {channel(bottom.r, top.r, f), channel(bottom.g, top.g, f), channel(bottom.b, top.b, f),
               channel(bottom.a, top.a, f)};
  }
}

}  // namespace sw
