#pragma once
#include <string>
#include <string_view>

#include "platform/core/EnumInfo.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace sw {

// A sprite (or a plain colour without one) drawn over its rectangle.
class UiImage : public UiGraphic {
 public:
  enum class Type {
    Simple = 0,  // the sprite stretched over the rectangle
    Sliced = 1,  // nine-slice: corners keep their size, edges and centre stretch
    Filled = 2,  // a part of the sprite, by fillMethod and fillAmount
  };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
  // fillOrigin: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
  // Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.

  std::string sprite;  // a sprite name of the atlas; empty draws a plain colour
  std::string atlas{SpriteLibrary::kDefaultAtlas};
  Type type = Type::Simple;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;  // taken as 0..1 where it is drawn
  // Radial fills sweep clockwise on screen when set.
  bool fillClockwise = true;
  // Simple and filled images keep the sprite's aspect inside the rectangle.
  bool preserveAspect = false;

  // A template, so images that draw themselves differently list the same settings.
  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    UiGraphic::Reflect(t);
    t.Field("sprite", &UiImage::sprite)
        .Field("atlas", &UiImage::atlas)
        .Field("imageType", &UiImage::type)
        .Field("fillCenter", &UiImage::fillCenter)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("fillOrigin", &UiImage::fillOrigin)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillClockwise", &UiImage::fillClockwise)
        .Field("preserveAspect", &UiImage::preserveAspect);
  }

  void SetSprite(std::string_view name);
  void SetSprite(Sprite s);
  Sprite GetSprite() const;
  // The sprite's size in canvas units (100 canvas units per world unit of the sprite).
  Vec2 NativeSize() const;
  // Resizes the rectangle to the sprite's native size.
  void SetNativeSize();

  const Texture* MeshTexture(int slot, Renderer& renderer) override;

 protected:
  void PopulateMesh(std::vector<UiVertex>& out) override;

 private:
  mutable Sprite resolved_;
  mutable std::string resolvedSprite_;
  mutable std::string resolvedAtlas_;
  mutable uint64_t resolvedGeneration_ = 0;
};

template <>
struct EnumInfo<UiImage::Type> {
  using E = UiImage::Type;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Simple), SW_ENUM_ENTRY(E, Sliced), SW_ENUM_ENTRY(E, Filled)};
};
template <>
struct EnumInfo<UiImage::FillMethod> {
  using E = UiImage::FillMethod;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Horizontal), SW_ENUM_ENTRY(E, Vertical),
                                      SW_ENUM_ENTRY(E, Radial360)};
};

// Vertices of a radial fill over `area`: a fan from the centre through the part of the rectangle's
// outline swept from the origin side by `amount` of a full turn. Angles are taken in the square
// the rectangle is stretched from, so an eighth of a turn from the top reaches a corner. `uvMin`
// and `uvMax` are the image coordinates at the rectangle's bottom-left and top-right corners.
void AddRadialFill(std::vector<UiVertex>& out, const UiArea& area, Vec2 uvMin, Vec2 uvMax, float amount,
                   int origin, bool clockwise, UiColor32 color);

}  // namespace sw
