#pragma once
#include <string_view>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class ChunkDisappearImageUI;
}
class UILevelTip;

// The transition screen, in the scene the scene flow lays over the old scene during a switch.
// A normal switch: the cover assembles tile by tile (PlayIn), the scene flow swaps the scenes
// beneath it, and the cover breaks apart again (PlayOut); on the way into a battle the level tip
// shows over it. A boss switch shows the boss cover instead and lets the flow go on at once
// both ways. Each step writes a "ui" trace line with its "cover" state.
class UITransition : public sw::Component {
 public:
  sw::Ref<sw::ChunkDisappearImageUI> _chunkImage;
  sw::ObjectRef _nodeForBoss;
  sw::Ref<UILevelTip> _levelTip;
  bool _isForBoss = false;

  static void Reflect(sw::TypeBuilder<UITransition>& t);

  void PlayIn();
  // The scene manager's NextLoadingAction: the next scene is loaded and active.
  void PlayOut();
  void OnProgress(float) {}

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void TraceCover(std::string_view state);
  bool _enabledOnce = false;
};
