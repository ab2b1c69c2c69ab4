/*
 * Lays a gradient of several keys over a triangle list by cutting each quad into bands, one
 * between each two neighbouring keys, because vertex colours alone can only blend from corner to
 * corner. ModifyMesh copies the mesh aside, then rebuilds it six vertices at a time. Groups that
 * are not quads pass through unchanged.
 */
#include "fx/UIGradientMul.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"

namespace sw {
namespace {

UiColor32 Multiply(UiColor32 a, UiColor32 b) {
  // The shift divides by 256, so 255 times 255 gives 254 and 255 times 128 gives 127.
  auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y) >> 8); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

UiColor32 LerpColor(UiColor32 a, UiColor32 b, float t) {
  auto l = [t](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(Clamp(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t, 0, 255));
  };
  return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

UiVertex LerpVertex(const UiVertex& a, const UiVertex& b, float t) {
  UiVertex v = a;
  v.position = Vec2::Lerp(a.position, b.position, t);
  v.uv = Vec2::Lerp(a.uv, b.uv, t);
  v.color = LerpColor(a.color, b.color, t);
  return v;
}

// Six stream vertices are a quad when they repeat its corners as AddUiQuad writes them.
bool IsQuad(const UiVertex* s) { return s[3].position == s[2].position && s[5].position == s[0].position; }

}  // namespace

void UIGradientMul::Reflect(TypeBuilder<UIGradientMul>& t) {
  t.Field("gradientColor", &UIGradientMul::gradientColor)
      .Field("IsVertical", &UIGradientMul::IsVertical)
      .Field("IsMultiplyColor", &UIGradientMul::IsMultiplyColor);
}

SW_REGISTER_COMPONENT(UIGradientMul);

void UIGradientMul::ModifyMesh(std::vector<UiVertex>& vertices) {
  const auto& keys = gradientColor.colors;
  if (vertices.empty() || keys.empty()) return;
  // The result is written into the same vector, so the input has to be copied out first; `_stream`
  // is a member and can reuse its storage on the next call.
  _stream.assign(vertices.begin(), vertices.end());
  vertices.clear();
  auto paint = [this](UiColor32 own, UiColor32 key) { return IsMultiplyColor ? Multiply(own, key) : key; };
  auto emit = [&vertices](const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
  };

  size_t i = 0;
  for (; i + 6 <= _stream.size(); i += 6) {
    const UiVertex* s = &_stream[i];
    if (!IsQuad(s)) {
      vertices.insert(vertices.end(), s, s + 6);
      continue;
    }
    if (keys.size() < 2) continue;
    // Corners: start edge (top or left) and end edge (bottom or right).
    const UiVertex& from1 = s[0];
    // The corners run round the quad as s[0], s[1], s[2] and s[4], with s[3] repeating s[2]. Both
    // directions start at s[0], so swapping the roles of s[1] and s[4] turns the cut.
    const UiVertex& from2 = IsVertical ? s[1] : s[4];
    const UiVertex& to1 = IsVertical ? s[4] : s[1];
    const UiVertex& to2 = IsVertical ? s[3] : s[2];
    UiVertex start1 = from1, start2 = from2;
    for (size_t k = 0; k < keys.size(); ++k) {
      const float at = Clamp01(Finite(keys[k].t));
      const UiColor32 key = UiColor32::From(gradientColor.Evaluate(at));
      if (k == 0) {
        // The first key paints the start edge itself, even when its own place is above 0; the last
        // key does the same for the end edge.
        start1.color = paint(from1.color, key);
        start2.color = paint(from2.color, key);
      } else if (k + 1 < keys.size()) {
        // A band edge at the key's place across the whole quad.
        UiVertex new1 = LerpVertex(from1, to1, at), new2 = LerpVertex(from2, to2, at);
        // The new corners were blended from the quad's unpainted corners, so a multiplied tint is
        // applied once and does not build up from band to band.
        new1.color = paint(new1.color, key);
        new2.color = paint(new2.color, key);
        // Written in the order IsQuad looks for, so a band is itself a quad. Keys at 0, 0.3 and 1
        // give two bands, 12 vertices in place of 6.
        emit(start1, start2, new2);
        emit(new2, new1, start1);
        // The next band starts on this very edge, with the same positions and colours, which
        // leaves no seam.
        start1 = new1;
        start2 = new2;
      } else {
        UiVertex end1 = to1, end2 = to2;
        end1.color = paint(to1.color, key);
        end2.color = paint(to2.color, key);
        emit(start1, start2, end2);
        emit(end2, end1, start1);
      }
    }
  }
  // Copies what is left after the last full six: of 14 vertices, the final 2 go through as they
  // were.
  vertices.insert(vertices.end(), _stream.begin() + static_cast<std::ptrdiff_t>(i), _stream.end());
}

}  // namespace sw
