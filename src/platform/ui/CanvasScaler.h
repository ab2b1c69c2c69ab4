#pragma once
#include "platform/core/EnumInfo.h"
#include "platform/scene/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

enum class CanvasScaleMode {
  ConstantPixelSize = 0,  // `scaleFactor` screen pixels per canvas unit
  ScaleWithScreenSize = 1,
};

template <>
struct EnumInfo<CanvasScaleMode> {
  using E = CanvasScaleMode;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, ConstantPixelSize), SW_ENUM_ENTRY(E, ScaleWithScreenSize)};
};

// Scales a screen canvas (on the same object) to the screen. With ScaleWithScreenSize the
// canvas keeps the reference size's width (match 0) or height (match 1), or a blend between
// them taken in logarithmic space so that halving one side and doubling the other cancel out.
class CanvasScaler : public Component {
 public:
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;  // taken as 0..1 where it is used
  float scaleFactor = 1;

  static void Reflect(TypeBuilder<CanvasScaler>& t);

  // Screen pixels per canvas unit on a screen of that size.
  float ScaleFactorFor(Vec2 screenSize) const;
};

}  // namespace sw
