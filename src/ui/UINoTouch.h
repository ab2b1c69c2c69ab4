#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class ZKEventArg;
}

// A full-screen blocker that swallows touches while "UI_NO_TOUCH" says true. `_node` holds the
// pointer catcher; it starts hidden.
class UINoTouch : public sw::Component {
 public:
  sw::ObjectRef _node;

  static void Reflect(sw::TypeBuilder<UINoTouch>& t);

  void OnNoTouch(const sw::ZKEventArg& arg);

 protected:
  void OnEnable() override;

 private:
  bool _subscribed = false;
};
