#pragma once
#include "platform/scene/Component.h"

// A background that covers its whole root canvas: when first enabled it scales itself uniformly
// by the larger of the canvas-to-own ratios of width and height.
class UIBgAdjustMin : public sw::Component {
 public:
  void Adjust();

 protected:
  void OnEnable() override;

 private:
  bool _adjusted = false;
};
