#pragma once
#include "platform/scene/Component.h"

// Sets the canvas scaler on its object to the app-wide width-or-height match when created.
class ZKCanvasMatch : public sw::Component {
 protected:
  void OnCreate() override;
};
