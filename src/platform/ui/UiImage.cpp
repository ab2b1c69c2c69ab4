/*
 * Builds an image's mesh from its sprite, or a solid rectangle when it has none. GetSprite turns
 * the sprite and atlas names into a Sprite and keeps the result until a name or the sprite store's
 * generation changes; size, texture and mesh all go through it. PopulateMesh emits nine slices, a
 * plain quad, a straight fill or a radial fan, first shrinking the rectangle to the sprite's
 * proportions where that is asked for. The last part lets animation clips drive the fill amount.
 */
#include "platform/ui/UiImage.h"

#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/render/SpriteAtlas.h"

namespace sw {
namespace {

// Image coordinates at the bottom-left and top-right corners of a region, and the point at
// fractions of it (from the bottom-left).
struct UvBox {
  Vec2 bl, tr;
  // Fractions count upwards while v counts down, so bl.y is normally the larger: from (0, 1) to
  // (1, 0), At(0.5, 0.25) is (0.5, 0.75).
  Vec2 At(float fx, float fy) const { return {Lerp(bl.x, tr.x, fx), Lerp(bl.y, tr.y, fy)}; }
};

void AddBox(std::vector<UiVertex>& out, float x0, float y0, float x1, float y1, const UvBox& uv, float u0, float v0,
            float u1, float v1, UiColor32 color) {
  // Lets callers pass empty boxes freely: a slice with no border or a fill of 0 adds no vertices.
  if (x1 <= x0 || y1 <= y0) return;
  AddUiQuad(out, {{{x0, y1}, uv.At(u0, v1), color},
                  {{x1, y1}, uv.At(u1, v1), color},
                  {{x1, y0}, uv.At(u1, v0), color},
                  {{x0, y0}, uv.At(u0, v0), color}});
}

void AddSliced(std::vector<UiVertex>& out, const UiArea& r, const SpriteFrame& f, float unitsPerPixel, bool center,
               UiColor32 color) {
  float l = f.borderL * unitsPerPixel, rgt = f.borderR * unitsPerPixel;
  float b = f.borderB * unitsPerPixel, t = f.borderT * unitsPerPixel;
  // Borders larger than the rectangle shrink together so the corners still meet.
  if (l + rgt > r.width && l + rgt > 0) {
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5.
    float k = r.width / (l + rgt);
    l *= k;
    rgt *= k;
  }
  if (b + t > r.height && b + t > 0) {
    float k = r.height / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {r.x, r.x + l, r.x + r.width - rgt, r.x + r.width};
  const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
  // Taken from the unscaled borders, so a shrunken corner still shows its whole part of the image.
  // A 64 pixel wide frame with borders of 16 is cut at 0.25 and 0.75.
  const float us[4] = {0, f.borderL / static_cast<float>(f.w), 1 - f.borderR / static_cast<float>(f.w), 1};
  const float vs[4] = {0, f.borderB / static_cast<float>(f.h), 1 - f.borderT / static_cast<float>(f.h), 1};
  UvBox uv{f.UvAt(0, 0), f.UvAt(1, 1)};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !center) continue;
      AddBox(out, xs[col], ys[row], xs[col + 1], ys[row + 1], uv, us[col], vs[row], us[col + 1], vs[row + 1], color);
    }
  }
}

// The point where a ray from the centre of the [-1, 1] square at `degrees` meets its outline.
Vec2 OnSquare(float degrees) {
  Vec2 d = DirectionFromAngle(degrees);
  // Dividing by the larger component pushes the direction out to the outline: 45 degrees gives (1,
  // 1), a corner.
  float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return {d.x / m, d.y / m};
}

}  // namespace

// Fans triangles around the centre. Angles are taken on a square that is then stretched over the
// area, so 45 degrees meets the area's corner whatever its proportions.
void AddRadialFill(std::vector<UiVertex>& out, const UiArea& area, Vec2 uvMin, Vec2 uvMax, float amount, int origin,
                   bool clockwise, UiColor32 color) {
  amount = Clamp01(Finite(amount));
  if (amount <= 0 || area.width <= 0 || area.height <= 0) return;
  static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  // The double modulo brings negative origins into range: -1 becomes 3, left.
  const float start = kStart[((origin % 4) + 4) % 4];
  const float sweep = amount * 360;
  const float dir = clockwise ? -1.0f : 1.0f;
  UvBox uv{uvMin, uvMax};
  auto vertex = [&](Vec2 n) {
    // One pair of fractions places both the point and its uv, so a partial fill uncovers the image
    // without distorting it.
    float fx = (n.x + 1) * 0.5f, fy = (n.y + 1) * 0.5f;
    return UiVertex{{area.x + fx * area.width, area.y + fy * area.height}, uv.At(fx, fy), color};
  };
  const UiVertex center = vertex({0, 0});
  // Outline points: the start, every corner passed, the end.
  float travelled = 0;
  Vec2 previous = OnSquare(start);
  // Half a clockwise fill from the bottom starts at -90 with a sweep of 180. The steps are 45 to
  // the corner at -135, 90 to the one at -225, then the last 45, making three triangles.
  while (travelled < sweep) {
    float angle = start + dir * travelled;
    // The next corner (at 45 + 90k degrees) strictly ahead in the sweep direction.
    float k = clockwise ? std::ceil((angle - 45) / 90 - 1) : std::floor((angle - 45) / 90 + 1);
    float corner = 45 + 90 * k;
    float step = std::fabs(corner - angle);
    // Rounding can leave the angle a hair before a corner already reached; going on to the next
    // one avoids a sliver and keeps the loop advancing.
    if (step < 1e-4f) step += 90;
    travelled = std::min(sweep, travelled + step);
    Vec2 next = OnSquare(start + dir * travelled);
    out.push_back(center);
    out.push_back(vertex(previous));
    out.push_back(vertex(next));
    previous = next;
  }
}

// Assigned in place: the name keeps its storage, so swapping sprites allocates nothing once warm.
void UiImage::SetSprite(std::string_view name) { sprite.assign(name); }

void UiImage::SetSprite(Sprite s) {
  if (s) {
    sprite = s.frame->name;
    atlas = s.atlas->ResourcePath();
  } else {
    // Only the sprite name is cleared; the atlas name stays for a later lookup by name.
    sprite.clear();
  }
  // Fills the cache that GetSprite compares against, so the next call needs no search. It has to
  // follow the name changes above, since the cache keys are copied from them.
  resolved_ = s;
  resolvedSprite_ = sprite;
  resolvedAtlas_ = atlas;
  resolvedGeneration_ = GetEngine().Sprites().Generation();
}

Sprite UiImage::GetSprite() const {
  if (sprite.empty()) return {};
  // Compared field by field: this runs per image per frame and must not build a key string.
  if (sprite != resolvedSprite_ || atlas != resolvedAtlas_ || resolvedGeneration_ != GetEngine().Sprites().Generation()) {
    // A failed search is remembered too, and isn't repeated until a name or the generation
    // changes.
    resolved_ = GetEngine().Sprites().Find(sprite, atlas);
    resolvedSprite_ = sprite;
    resolvedAtlas_ = atlas;
    resolvedGeneration_ = GetEngine().Sprites().Generation();
  }
  return resolved_;
}

Vec2 UiImage::NativeSize() const {
  Sprite s = GetSprite();
  if (!s) return {};
  // A frame 64 pixels wide at 50 pixels per unit gets k = 2 and a width of 128; at 100 it keeps
  // its pixel size. PopulateMesh scales slice borders by the same factor.
  float k = 100 / s.frame->pixelsPerUnit;
  return {s.frame->w * k, s.frame->h * k};
}

void UiImage::SetNativeSize() {
  Vec2 size = NativeSize();
  // Without a sprite the size is zero and the rectangle is left as it is.
  if (UiRect* rect = Rect(); rect && size.x > 0) rect->SetSize(size);
}

const Texture* UiImage::MeshTexture(int, Renderer& renderer) {
  Sprite s = GetSprite();
  return s ? renderer.AtlasTexture(*s.atlas) : nullptr;
}

void UiImage::PopulateMesh(std::vector<UiVertex>& out) {
  UiArea r = Rect()->Rect();
  Sprite s = GetSprite();
  const UiColor32 vertexColor = VertexColor();
  UvBox uv{{0, 1}, {1, 0}};
  if (s) uv = {s.frame->UvAt(0, 0), s.frame->UvAt(1, 1)};

  // A Sliced image whose frame has no borders falls through to the plain quad and is stretched,
  // since preserveAspect is ignored for that type.
  if (type == Type::Sliced && s && s.frame->IsSliced()) {
    AddSliced(out, r, *s.frame, 100 / s.frame->pixelsPerUnit, fillCenter, vertexColor);
    return;
  }
  if (preserveAspect && s && type != Type::Sliced && r.width > 0 && r.height > 0) {
    float aspect = static_cast<float>(s.frame->w) / static_cast<float>(s.frame->h);
    Vec2 pivot = Rect()->Pivot();
    // Too wide for the sprite, so the width shrinks and the pivot shares out the spare room: 200
    // by 100 with a square sprite becomes 100 wide, moved right by 50 for a centred pivot and by 0
    // for a left one.
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    }
  }
  if (type != Type::Filled) {
    AddBox(out, r.x, r.y, r.x + r.width, r.y + r.height, uv, 0, 0, 1, 1, vertexColor);
    return;
  }
  const float a = Clamp01(Finite(fillAmount));
  switch (fillMethod) {
    case FillMethod::Horizontal:
      // Origin 1 fills from the far end and any other value from the near one. Box and uv are cut
      // by the same fraction: a = 0.25 on a width of 200 draws the last 50 units with u from 0.75
      // to 1.
      if (fillOrigin == 1) {
        AddBox(out, r.x + r.width * (1 - a), r.y, r.x + r.width, r.y + r.height, uv, 1 - a, 0, 1, 1, vertexColor);
      } else {
        AddBox(out, r.x, r.y, r.x + r.width * a, r.y + r.height, uv, 0, 0, a, 1, vertexColor);
      }
      break;
    case FillMethod::Vertical:
      if (fillOrigin == 1) {
        AddBox(out, r.x, r.y + r.height * (1 - a), r.x + r.width, r.y + r.height, uv, 0, 1 - a, 1, 1, vertexColor);
      } else {
        AddBox(out, r.x, r.y, r.x + r.width, r.y + r.height * a, uv, 0, 0, 1, a, vertexColor);
      }
      break;
    // Here fillOrigin chooses among four sides rather than two ends.
    case FillMethod::Radial360: AddRadialFill(out, r, uv.bl, uv.tr, a, fillOrigin, fillClockwise, vertexColor); break;
  }
}

SW_REGISTER_COMPONENT(UiImage);

namespace {

[[maybe_unused]] const bool g_clipProperties = [] {
  ClipProperties::Register("fillAmount", ClipValueKind::Float, [](SceneObject& o, const ClipValue& v) {
    auto* image = o.GetComponent<UiImage>();
    // Stored as it comes; PopulateMesh clamps it on each build, so values outside 0..1 remain
    // visible in the field.
    return image ? (image->fillAmount = v.f, true) : false;
  });
  return true;
}();

}  // namespace

}  // namespace sw
