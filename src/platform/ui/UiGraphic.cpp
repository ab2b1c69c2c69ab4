/*
 * Provides the mesh steps shared by UI graphics, and the clip setters for their colour. BuildMesh
 * empties the caller's buffer, lets the graphic fill it through PopulateMesh, then passes it
 * through the enabled modifiers, each seeing the result of the one before. CutUiArea takes a
 * triangle list one triangle at a time, clips each as a small convex polygon against vertical and
 * horizontal edges, and writes the pieces back as triangles.
 */
#include "platform/ui/UiGraphic.h"

#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace sw {

UiColor32 UiColor32::From(Color c) {
  // Adding 0.5 rounds to nearest: 0.5 becomes 128, where a bare cast would give 127. Clamping
  // first keeps the result within a byte.
  auto channel = [](float v) { return static_cast<uint8_t>(Clamp01(Finite(v)) * 255.0f + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void AddUiQuad(std::vector<UiVertex>& out, const UiVertex (&corners)[4]) {
  out.push_back(corners[0]);
  out.push_back(corners[1]);
  out.push_back(corners[2]);
  out.push_back(corners[2]);
  out.push_back(corners[3]);
  out.push_back(corners[0]);
}

namespace {

// A texture slot can't be blended, so that of `a` is kept; this relies on a triangle's vertices
// sharing one slot.
UiVertex Lerp(const UiVertex& a, const UiVertex& b, float t) {
  auto mix = [t](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f);
  };
  return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t,
          UiColor32{mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                    mix(a.color.a, b.color.a)},
          a.texture};
}

// A convex polygon: a triangle clipped by up to eight half-planes.
struct Polygon {
  // One half-plane adds at most one vertex to a convex polygon. The longest chain in CutUiArea is
  // seven cuts, four for `within` and three for a middle piece, giving 3 + 7 = 10. ClipHalf
  // doesn't check the bound, so longer chains need a larger array.
  UiVertex v[12];
  int n = 0;
};

// Keeps the part of `p` where sign * (axis coordinate - edge) >= 0.
Polygon ClipHalf(const Polygon& p, int axis, float edge, float sign) {
  Polygon out;
  auto side = [&](const UiVertex& v) { return sign * ((axis == 0 ? v.position.x : v.position.y) - edge); };
  for (int i = 0; i < p.n; ++i) {
    const UiVertex& a = p.v[i];
    const UiVertex& b = p.v[(i + 1) % p.n];
    const float da = side(a), db = side(b);
    if (da >= 0) out.v[out.n++] = a;
    // The two ends lie on different sides, so the divisor can't be zero: da = 3 and db = -1 cut at
    // t = 0.75. A vertex exactly on the edge can come out twice, which only adds a triangle
    // without area.
    if ((da >= 0) != (db >= 0)) out.v[out.n++] = Lerp(a, b, da / (da - db));
  }
  return out;
}

void EmitFan(const Polygon& p, std::vector<UiVertex>& out) {
  // Slivers along the hole's edges have no area.
  float area = 0;
  for (int i = 0; i < p.n; ++i) {
    const Vec2 a = p.v[i].position, b = p.v[(i + 1) % p.n].position;
    // Sums to twice the signed area; the absolute value below makes the winding irrelevant. An
    // empty polygon sums to zero and is dropped there too.
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 1e-6f) return;
  for (int i = 1; i + 1 < p.n; ++i) {
    out.push_back(p.v[0]);
    out.push_back(p.v[i]);
    out.push_back(p.v[i + 1]);
  }
}

}  // namespace

void CutUiArea(const std::vector<UiVertex>& in, const UiArea& hole, std::vector<UiVertex>& out,
               const UiArea* within) {
  const size_t usable = in.size() - in.size() % 3;
  const bool cuts = hole.width > 0 && hole.height > 0;
  const float x0 = hole.x, x1 = hole.x + hole.width, y0 = hole.y, y1 = hole.y + hole.height;
  for (size_t i = 0; i < usable; i += 3) {
    Polygon tri;
    tri.n = 3;
    for (int k = 0; k < 3; ++k) tri.v[k] = in[i + static_cast<size_t>(k)];
    if (within) {
      tri = ClipHalf(ClipHalf(tri, 0, within->x, 1), 0, within->x + within->width, -1);
      tri = ClipHalf(ClipHalf(tri, 1, within->y, 1), 1, within->y + within->height, -1);
      if (tri.n < 3) continue;
    }
    if (!cuts) {
      EmitFan(tri, out);
      continue;
    }
    // Four pieces around the hole: left and right strips, then below and above between them.
    EmitFan(ClipHalf(tri, 0, x0, -1), out);
    EmitFan(ClipHalf(tri, 0, x1, 1), out);
    // Limited to the hole's width so the pieces don't overlap, which would blend translucent
    // pixels twice. For an area of 0..6 both ways and a hole of 2..4, the side strips take x 0..2
    // and 4..6 at full height, and the middle adds y 0..2 and 4..6.
    const Polygon middle = ClipHalf(ClipHalf(tri, 0, x0, 1), 0, x1, -1);
    EmitFan(ClipHalf(middle, 1, y0, -1), out);
    EmitFan(ClipHalf(middle, 1, y1, 1), out);
  }
}

UiRect* UiGraphic::Rect() const { return Object().GetComponent<UiRect>(); }

void UiGraphic::BuildMesh(std::vector<UiVertex>& out) {
  out.clear();
  // Lets PopulateMesh use Rect() without a null check; an object with no rectangle gets an empty
  // mesh.
  if (!Rect()) return;
  PopulateMesh(out);
  for (const auto& component : Object().Components()) {
    auto* modifier = ComponentCast<UiMeshModifier>(component.get());
    if (modifier && modifier->Enabled()) modifier->ModifyMesh(out);
  }
}

const Texture* UiGraphic::MeshTexture(int, Renderer&) { return nullptr; }

bool UiGraphic::RaycastContains(Vec2 local) const {
  UiRect* rect = Rect();
  return rect && rect->Rect().Contains(local);
}

SW_REGISTER_COMPONENT(UiPointerCatcher);

namespace {

// After the sprite renderer's setters: a UI object has no sprite renderer, so these take over.
[[maybe_unused]] const bool g_clipProperties = [] {
  ClipProperties::Register("color", ClipValueKind::Color, [](SceneObject& o, const ClipValue& v) {
    auto* g = o.GetComponent<UiGraphic>();
    return g ? (g->color = v.c, true) : false;
  });
  ClipProperties::Register("alpha", ClipValueKind::Float, [](SceneObject& o, const ClipValue& v) {
    auto* g = o.GetComponent<UiGraphic>();
    if (!g) return false;
    // Leaves red, green and blue alone, whereas the "color" setter writes alpha as well; if a clip
    // drives both, the one applied last decides the alpha.
    g->color.a = v.f;
    return true;
  });
  return true;
}();

}  // namespace

}  // namespace sw
