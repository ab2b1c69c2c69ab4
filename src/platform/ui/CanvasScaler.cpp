#include "platform/ui/CanvasScaler.h"

#include <cmath>

namespace sw {

float CanvasScaler::ScaleFactorFor(Vec2 screenSize) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float logWidth = std::log2(screenSize.x / referenceResolution.x);
  float logHeight = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

SW_REGISTER_COMPONENT(CanvasScaler);

}  // namespace sw
