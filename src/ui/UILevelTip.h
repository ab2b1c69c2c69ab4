#pragma once
#include <vector>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class UiRect;
}
class ZKText;

// The level tip on the transition screen: a row of one marker per level, an arrow over the
// current one and the level's number and name. It appears a moment after the cover starts and
// goes a moment after the next scene is ready; hidden when first enabled.
class UILevelTip : public sw::Component {
 public:
  static constexpr float kShowDelay = 0.3f;
  static constexpr float kHideDelay = 0.7f;

  sw::ObjectRef _node;
  std::vector<sw::Ref<sw::UiRect>> _dots;  // level order
  sw::Ref<sw::UiRect> _arrowRect;
  sw::Ref<ZKText> _textLevel;  // optional: "Level {0}"
  sw::Ref<ZKText> _textName;   // optional: the level's name

  static void Reflect(sw::TypeBuilder<UILevelTip>& t);

  void Show();
  // Shows the arrow at the current level, when that level has a marker.
  void DelayShow();
  // Also calls off a show still waiting, so a quick load never leaves the tip up.
  void Hide();
  void DelayHide();

 protected:
  void OnEnable() override;

 private:
  bool _enabledOnce = false;
};
