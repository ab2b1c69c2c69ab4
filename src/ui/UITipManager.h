#pragma once
#include <string_view>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "shell/ZKSingletonInScene.h"

namespace sw {
class UiRect;
}
class ZKText;

// The scene's top tip: a line of text on a plate that fits it, hidden again after a delay of
// real time. A new tip replaces the one showing and restarts the delay.
class UITipManager : public sw::ZKSingletonInScene<UITipManager> {
 public:
  // Canvas units of plate around the text, both sides together.
  static constexpr float kPlatePadding = 60;

  sw::ObjectRef _node_top_tip;
  sw::Ref<sw::UiRect> _rect_top_tip_bg;
  sw::Ref<ZKText> _text_top_tip;

  static void Reflect(sw::TypeBuilder<UITipManager>& t);

  void ShowTopTip(std::string_view text, float hideDelay);
  void HideTopTip();
};
