#pragma once
#include "platform/core/Math.h"
#include "shell/ZKSingletonMono.h"

// App-wide UI facts: how every screen canvas matches the screen. A screen wider than the design
// aspect fits its height, any other fits its width.
class ZKUIFunction : public sw::ZKSingletonMono<ZKUIFunction> {
 public:
  sw::Vec2 DesignSize{1080, 1920};

  // 0 (fit width) or 1 (fit height); computed on first use.
  float GetCanvasMatchWH();
  // Computes the match from the device's screen once; a screen that reports no size yet is
  // answered as the design and not kept.
  void CalculateCanvasMatch();
  static float CanvasMatchFor(sw::Vec2 screen, sw::Vec2 design);

 private:
  float _matchWH = -1;
  bool _is_init_match = false;
};
