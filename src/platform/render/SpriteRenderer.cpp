/*
 * Emits a sprite, or a plain ring, as triangles into the renderer's world draw list. The sprite
 * and atlas name fields decide what is shown: Resolve turns them into a cached frame, and Draw
 * calls it first because they may have changed. Draw then builds the ring or the sprite, with a
 * tinted second pass for the fill. DrawSprite lays out quads by draw mode, in local units around
 * the pivot.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/render/SpriteAtlas.h"

namespace sw {
namespace {

constexpr int kRingSegments = 64;
// A tiled sprite never emits more quads than this (a tiny sprite over a huge size).
constexpr int kMaxTiles = 4096;

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Corners run counter-clockwise from the bottom left, and the two triangles share the diagonal
// from corner 0 to corner 2. Indices count from this quad's own first vertex.
void Quad(DrawList& list, const Texture* texture, SortKey key, const Affine2& m, Vec2 p0, Vec2 p1, Vec2 uv0,
          Vec2 uv1, Color c) {
  // p0/p1: bottom-left and top-right in local units; uv0/uv1: the texture coordinates there.
  DrawList::Slot s = list.Reserve(texture, 4, 6, key);
  s.vertices[0] = {m.Apply({p0.x, p0.y}), {uv0.x, uv0.y}, c};
  s.vertices[1] = {m.Apply({p1.x, p0.y}), {uv1.x, uv0.y}, c};
  s.vertices[2] = {m.Apply({p1.x, p1.y}), {uv1.x, uv1.y}, c};
  s.vertices[3] = {m.Apply({p0.x, p1.y}), {uv0.x, uv1.y}, c};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  std::copy(kQuad, kQuad + 6, s.indices);
}

}  // namespace

SW_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("atlas", &SpriteRenderer::atlas)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("drawMode", &SpriteRenderer::drawMode)
      .Field("size", &SpriteRenderer::size)
      .Field("sortingLayer", &SpriteRenderer::sortingLayer)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("material", &SpriteRenderer::material)
      .Field("fillColor", &SpriteRenderer::fillColor)
      .Field("fillPhase", &SpriteRenderer::fillPhase)
      .Field("roundColor", &SpriteRenderer::roundColor)
      .Field("roundWidth", &SpriteRenderer::roundWidth);
}

void SpriteRenderer::SetSprite(std::string_view name) {
  sprite = std::string(name);
  Resolve();
}

void SpriteRenderer::SetSprite(Sprite s) {
  resolved_ = s;
  // Assigned in place, not through temporaries: trails and effects swap sprites every frame.
  if (s.frame) sprite = s.frame->name;
  else sprite.clear();
  if (s.atlas) atlas = s.atlas->ResourcePath();
  else atlas = SpriteLibrary::kDefaultAtlas;
  // Recording the same values that Resolve compares lets it return at once and keep the given
  // frame without a lookup. After the library is cleared the generation differs, and the sprite is
  // looked up again by name.
  resolvedName_ = sprite;
  resolvedAtlas_ = atlas;
  resolvedGeneration_ = GetEngine().Sprites().Generation();
}

Sprite SpriteRenderer::GetSprite() {
  Resolve();
  return resolved_;
}

void SpriteRenderer::Resolve() {
  // The name fields may be written directly (templates, clips): look up again when they change.
  if (resolvedName_ == sprite && resolvedAtlas_ == atlas && resolvedGeneration_ == GetEngine().Sprites().Generation()) return;
  // A failed lookup is cached too, as an empty sprite, and is not retried until the name, the
  // atlas or the generation changes.
  resolvedName_ = sprite;
  resolvedAtlas_ = atlas;
  resolvedGeneration_ = GetEngine().Sprites().Generation();
  resolved_ = sprite.empty() ? Sprite{} : GetEngine().Sprites().Find(sprite, atlas);
}

// Values are stored as given; the clamp to 0..1 happens when drawing.
void SpriteRenderer::SetFloat(std::string_view name, float value) {
  if (name == "_FillPhase") fillPhase = value;
  else if (name == "_RoundWidth") roundWidth = value;
  else Log::Warning("SpriteRenderer: no float property " + std::string(name));
}

void SpriteRenderer::SetColor(std::string_view name, Color value) {
  if (name == "_FillColor") fillColor = value;
  else if (name == "_RoundColor") roundColor = value;
  else Log::Warning("SpriteRenderer: no colour property " + std::string(name));
}

float SpriteRenderer::GetFloat(std::string_view name) const {
  if (name == "_FillPhase") return fillPhase;
  if (name == "_RoundWidth") return roundWidth;
  Log::Warning("SpriteRenderer: no float property " + std::string(name));
  return 0;
}

Color SpriteRenderer::GetColor(std::string_view name) const {
  if (name == "_FillColor") return fillColor;
  if (name == "_RoundColor") return roundColor;
  Log::Warning("SpriteRenderer: no colour property " + std::string(name));
  return Color::Clear();
}

void SpriteRenderer::Draw(Renderer& renderer) {
  Resolve();
  DrawList& list = renderer.World();
  const Affine2 m = Object().WorldMatrix();
  // Tested before the sprite check because a ring can be drawn without a sprite.
  if (material == SpriteMaterial::Ring) {
    DrawRing(list, m);
    return;
  }
  if (!resolved_ || color.a <= 0) return;
  const Texture* texture = renderer.AtlasTexture(*resolved_.atlas);
  if (!texture) return;
  DrawSprite(list, texture, m, false, color);
  float phase = Clamp01(fillPhase);
  if (phase > 0) {
    // No shaders: the fill is the sprite's white silhouette tinted with the fill colour on top.
    Color fill = fillColor;
    // With fillColor alpha 1, phase 0.5 and color alpha 0.8 the fill gets alpha 0.4, so it fades
    // along with the sprite.
    fill.a *= phase * color.a;
    DrawSprite(list, texture, m, true, fill);
  }
}

void SpriteRenderer::DrawSprite(DrawList& list, const Texture* texture, const Affine2& local, bool silhouette,
                                Color tint) {
  const SpriteFrame& f = *resolved_.frame;
  // Flips mirror the geometry about the pivot.
  Affine2 m = local;
  // Negating a and b reverses local x and leaves the translation alone, so the pivot stays in
  // place.
  if (flipX) m.a = -m.a, m.b = -m.b;
  if (flipY) m.c = -m.c, m.d = -m.d;
  auto uv = [&](float fx, float fy) { return texture->Uv(f.UvAt(fx, fy), silhouette); };
  const SortKey key = Key();
  const Vec2 spriteSize = f.SizeWorld();

  // Simple mode ignores size. A sprite with no extent also ends here, which keeps the tile counts
  // below from dividing by zero.
  if (drawMode == SpriteDrawMode::Simple || spriteSize.x <= 0 || spriteSize.y <= 0) {
    Quad(list, texture, key, m, f.MinWorld(), f.MaxWorld(), uv(0, 0), uv(1, 1), tint);
    return;
  }
  // The sign of size is dropped, so a negative size does not mirror. origin is the bottom-left
  // corner that puts the pivot at local zero: width 4 with pivot 0.5 starts at -2.
  const Vec2 sz{std::fabs(size.x), std::fabs(size.y)};
  const Vec2 origin{-f.pivot.x * sz.x, -f.pivot.y * sz.y};

  if (drawMode == SpriteDrawMode::Sliced) {
    // Border widths in world units, shrunk together when the size is smaller than both borders.
    float ppu = f.pixelsPerUnit > 0 ? f.pixelsPerUnit : 100;
    float l = f.borderL / ppu, r = f.borderR / ppu, b = f.borderB / ppu, t = f.borderT / ppu;
    // Borders of 1 and 1 on a width of 1 give k = 0.5: each becomes 0.5 and the middle column has
    // no width left.
    if (l + r > sz.x && l + r > 0) {
      float k = sz.x / (l + r);
      l *= k, r *= k;
    }
    if (b + t > sz.y && b + t > 0) {
      float k = sz.y / (b + t);
      b *= k, t *= k;
    }
    const float xs[4] = {0, l, sz.x - r, sz.x};
    const float ys[4] = {0, b, sz.y - t, sz.y};
    // The texture is cut at the full pixel borders even when the drawn ones were shrunk, so a
    // squeezed border still shows all its art. Borders of 8 on a 32 pixel width give 0, 0.25,
    // 0.75, 1.
    const float us[4] = {0, f.borderL / static_cast<float>(f.w), 1 - f.borderR / static_cast<float>(f.w), 1};
    const float vs[4] = {0, f.borderB / static_cast<float>(f.h), 1 - f.borderT / static_cast<float>(f.h), 1};
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
        Quad(list, texture, key, m, origin + Vec2{xs[col], ys[row]}, origin + Vec2{xs[col + 1], ys[row + 1]},
             uv(us[col], vs[row]), uv(us[col + 1], vs[row + 1]), tint);
      }
    }
    return;
  }

  // Tiled: one quad per tile (texture coordinates cannot repeat), the last ones cut short.
  int cols = static_cast<int>(std::ceil(sz.x / spriteSize.x - 1e-4f));
  // The small tolerance keeps rounding from adding a sliver: a ratio of 3.00001 gives 3 tiles,
  // while 2.5 gives 3 with the last one cut.
  int rows = static_cast<int>(std::ceil(sz.y / spriteSize.y - 1e-4f));
  if (cols <= 0 || rows <= 0) return;
  // The product is taken as long long because two large counts could overflow an int.
  if (static_cast<long long>(cols) * rows > kMaxTiles) {
    Log::Warning("SpriteRenderer on '" + Object().Name() + "': too many tiles, drawing it stretched");
    Quad(list, texture, key, m, origin, origin + sz, uv(0, 0), uv(1, 1), tint);
    return;
  }
  for (int row = 0; row < rows; ++row) {
    float y0 = row * spriteSize.y;
    float y1 = std::min(sz.y, y0 + spriteSize.y);
    // For height 2.5 and tiles of 1, the third row spans 2 to 2.5 and fy is 0.5, so it shows the
    // sprite's lower half at unchanged scale.
    float fy = (y1 - y0) / spriteSize.y;
    for (int col = 0; col < cols; ++col) {
      float x0 = col * spriteSize.x;
      float x1 = std::min(sz.x, x0 + spriteSize.x);
      float fx = (x1 - x0) / spriteSize.x;
      Quad(list, texture, key, m, origin + Vec2{x0, y0}, origin + Vec2{x1, y1}, uv(0, 0), uv(fx, fy), tint);
    }
  }
}

void SpriteRenderer::DrawRing(DrawList& list, const Affine2& m) {
  // The ring's diameter is the sprite's width (one unit without a sprite), centred on the pivot.
  float outer = resolved_ ? resolved_.frame->SizeWorld().x * 0.5f : 0.5f;
  // roundWidth is a share of the radius: with outer 0.5, a value of 0.25 gives inner 0.375, and 1
  // closes the hole.
  float inner = outer * (1 - Clamp01(roundWidth));
  Color c = Mul(roundColor, color);
  if (c.a <= 0 || outer <= 0) return;
  DrawList::Slot s = list.Reserve(nullptr, kRingSegments * 2, kRingSegments * 6, Key());
  for (int i = 0; i < kRingSegments; ++i) {
    float angle = 2 * kPi * static_cast<float>(i) / kRingSegments;
    Vec2 dir{std::cos(angle), std::sin(angle)};
    s.vertices[i * 2] = {m.Apply(dir * outer), {}, c};
    s.vertices[i * 2 + 1] = {m.Apply(dir * inner), {}, c};
    // The modulo joins the last segment to the first: i = 63 gives o1 = 0 and i1 = 1, closing the
    // ring without duplicate vertices.
    int o0 = i * 2, i0 = i * 2 + 1, o1 = ((i + 1) % kRingSegments) * 2, i1 = o1 + 1;
    int* idx = s.indices + i * 6;
    idx[0] = o0, idx[1] = o1, idx[2] = i1;
    idx[3] = o0, idx[4] = i1, idx[5] = i0;
  }
}

}  // namespace sw
