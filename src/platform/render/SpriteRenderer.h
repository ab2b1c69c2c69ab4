#pragma once
#include <string>
#include <string_view>

#include "platform/core/EnumInfo.h"
#include "platform/core/ReflectFwd.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"

namespace sw {

enum class SpriteDrawMode {
  Simple,  // the sprite at its own size
  Sliced,  // nine-slice to `size`: corners keep their size, edges and middle stretch
  Tiled,   // repeated from the bottom-left corner of `size`; the last row and column are cut
};

// What the renderer draws with.
enum class SpriteMaterial {
  Sprite,  // the sprite, with the fill flash ("_FillColor", "_FillPhase")
  Ring,    // a ring as wide as the sprite ("_RoundColor", "_RoundWidth" = thickness / radius)
};

template <>
struct EnumInfo<SpriteDrawMode> {
  using E = SpriteDrawMode;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Simple), SW_ENUM_ENTRY(E, Sliced), SW_ENUM_ENTRY(E, Tiled)};
};
template <>
struct EnumInfo<SpriteMaterial> {
  using E = SpriteMaterial;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Sprite), SW_ENUM_ENTRY(E, Ring)};
};

// A sprite from an atlas on its object's transform, drawn at the object's position around the
// sprite's pivot. Flips mirror it about the pivot. Sorted by (sortingLayer, sortingOrder).
class SpriteRenderer : public Drawable {
 public:
  std::string sprite;
  std::string atlas{SpriteLibrary::kDefaultAtlas};
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  // world units, for Sliced and Tiled
  int sortingLayer = 0;
  int sortingOrder = 0;
  SpriteMaterial material = SpriteMaterial::Sprite;
  Color fillColor = Color::White();
  float fillPhase = 0;
  Color roundColor = Color::White();
  float roundWidth = 0.5f;

  static void Reflect(TypeBuilder<SpriteRenderer>& t);

  // The sprite by name in `atlas`; an unknown name leaves no sprite (and warns once).
  void SetSprite(std::string_view name);
  void SetSprite(Sprite s);
  Sprite GetSprite();
  SortKey Key() const { return {sortingLayer, sortingOrder}; }

  // Per-renderer material properties by name: "_FillPhase", "_RoundWidth" (floats) and
  // "_FillColor", "_RoundColor" (colours). Unknown names are ignored with a warning.
  void SetFloat(std::string_view name, float value);
  void SetColor(std::string_view name, Color value);
  float GetFloat(std::string_view name) const;
  Color GetColor(std::string_view name) const;

  void Draw(Renderer& renderer) override;

 private:
  void Resolve();
  void DrawSprite(DrawList& list, const Texture* texture, const Affine2& m, bool silhouette, Color tint);
  void DrawRing(DrawList& list, const Affine2& m);

  Sprite resolved_;
  std::string resolvedName_;
  std::string resolvedAtlas_;
  uint64_t resolvedGeneration_ = 0;
};

}  // namespace sw
