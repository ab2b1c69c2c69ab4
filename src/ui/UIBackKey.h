#pragma once
#include <string_view>
#include <vector>

#include "platform/device/Input.h"
#include "platform/scene/EngineSystem.h"

namespace sw {
class Engine;
}

// The game's key router. It takes the frame's key events once: the back key (Escape on a
// desktop, the phone's back button) goes to the scene's screen manager, once per press, and
// presses during a scene switch are dropped (nothing on screen is what the player meant to
// close). Every key of the frame stays readable through FrameKeys until the next frame, for
// whatever steers by keys (the joystick, the skill button) in its update.
class UIBackKey : public sw::EngineSystem {
 public:
  // After the input script (-100), the window (-90) and the UI pointers (-50).
  static constexpr int kOrder = -40;
  int Order() const override { return kOrder; }
  void BeginFrame() override;

  const std::vector<sw::KeyEvent>& FrameKeys() const { return keys_; }
  // The frame's keys of the engine's router; none without a router.
  static const std::vector<sw::KeyEvent>& Keys(const sw::Engine& engine);

  static bool IsBackKey(std::string_view name) { return name == "Escape" || name == "AC Back"; }

 private:
  std::vector<sw::KeyEvent> keys_;
};
