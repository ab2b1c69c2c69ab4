#pragma once
#include <functional>

#include "platform/core/ReflectFwd.h"
#include "platform/device/Device.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

class ZKButton;
class ZKText;

// One language of the test screen: a button labelled with the language's name as the platform
// spells it. The selected item's button does not take clicks.
// Template settings: _btn, _text.
class UITestLanItem : public sw::Component {
 public:
  sw::Ref<ZKButton> _btn;
  sw::Ref<ZKText> _text;
  // A single slot, called with the clicked item.
  std::function<void(UITestLanItem*)> ActionClick;
  sw::SystemLanguage Language = sw::SystemLanguage::English;

  static void Reflect(sw::TypeBuilder<UITestLanItem>& t);

  void Init(sw::SystemLanguage language);
  // The button takes clicks exactly when the item is not the selected language.
  void UpdateSelect(sw::SystemLanguage selected);
  bool IsSelected() const;
};
