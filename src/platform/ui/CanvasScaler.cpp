/*
 * Computes how many screen pixels one canvas unit covers, either as a fixed factor or from the
 * screen's size relative to a reference.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/core/Reflect.h"

namespace sw {

float CanvasScaler::ScaleFactorFor(Vec2 screenSize) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // A 2160 x 1920 screen against 1080 x 1920 gives logarithms 1 and 0; match 0.5 blends them to
  // 0.5, a factor of about 1.41.
  float logWidth = std::log2(screenSize.x / referenceResolution.x);
  float logHeight = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
  t.Field("scaleMode", &CanvasScaler::scaleMode)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("scaleFactor", &CanvasScaler::scaleFactor);
}

SW_REGISTER_COMPONENT(CanvasScaler);

}  // namespace sw
