/*
 * Chooses between fitting width and height by comparing aspects, and keeps the first answer that
 * came from a real screen size.
 */
#include "ui/ZKUIFunction.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/device/Device.h"

SW_REGISTER_COMPONENT(ZKUIFunction);

// Against 1080 x 1920, a 1080 x 2400 screen compares 2073600 <= 2592000 and gives 0; a 1536 x 2048
// one compares 2949120 <= 2211840 and gives 1.
float ZKUIFunction::CanvasMatchFor(sw::Vec2 screen, sw::Vec2 design) {
  // w / h <= dw / dh, multiplied out so that no side of zero divides.
  return screen.x * design.y <= screen.y * design.x ? 0.0f : 1.0f;
}

void ZKUIFunction::CalculateCanvasMatch() {
  if (_is_init_match) return;
  const sw::Device& device = GetEngine().Device();
  const sw::Vec2 screen{static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())};
  if (screen.x <= 0 || screen.y <= 0) {
    // Equal aspects give 0; the flag stays false, so the next call measures again.
    _matchWH = CanvasMatchFor(DesignSize, DesignSize);
    return;
  }
  _matchWH = CanvasMatchFor(screen, DesignSize);
  _is_init_match = true;
}

float ZKUIFunction::GetCanvasMatchWH() {
  CalculateCanvasMatch();
  return _matchWH;
}
