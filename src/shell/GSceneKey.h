#pragma once
#include <string_view>

namespace sw {

// The scenes the game switches between. The boot scene is whatever the app opens first; it is
// left by the first switch and never returned to.
struct GSceneKey {
  static constexpr std::string_view MainScene = "MainScene";              // the hub
  static constexpr std::string_view TransitionScene = "TransitionScene";  // the cover during a switch
  static constexpr std::string_view BattleScene = "BattleScene";          // a level
};

}  // namespace sw
