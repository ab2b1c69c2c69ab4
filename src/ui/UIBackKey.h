#pragma once
#include <string_view>

#include "platform/scene/EngineSystem.h"

// Routes the back key (Escape on a desktop, the phone's back button) to the scene's screen
// manager, once per press. Presses during a scene switch are dropped: nothing on screen is
// what the player meant to close.
class UIBackKey : public sw::EngineSystem {
 public:
  // After the input script (-100), the window (-90) and the UI pointers (-50).
  static constexpr int kOrder = -40;
  int Order() const override { return kOrder; }
  void BeginFrame() override;

  static bool IsBackKey(std::string_view name) { return name == "Escape" || name == "AC Back"; }
};
