#pragma once
#include <functional>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"
#include "shell/ZKEvent.h"
#include "ui/UIName.h"
#include "ui/ZKButton.h"

namespace sw {
class Camera;
}

// A screen the scene's UIManager opens and closes by name. The component sits on the screen's
// canvas object; `_node` (a child) is what shows and hides, so the component keeps running while
// the screen is hidden.
//
// When created the screen hides itself (Init) and registers with the manager: at once when the
// manager already exists, otherwise a routine waits for it frame by frame and then also gives the
// screen the manager's UI camera and calls RegisterEvent. A close button, when set, closes it.
class UIBase : public sw::Component {
 public:
  UIName Name = UIName::None;
  sw::ObjectRef _node;
  sw::Ref<ZKButton> _btnClose;
  // Set by the manager when it registers the screen.
  std::function<void(UIBase*)> ActionClose;

  // The base's fields, for every screen's Reflect.
  template <class T>
  static void ReflectBase(sw::TypeBuilder<T>& t) {
    t.Field("Name", &UIBase::Name).Field("_node", &UIBase::_node).Field("_btnClose", &UIBase::_btnClose);
  }

  bool IsShow() const;

  // Subscribes to events; called on the late registration only.
  virtual void RegisterEvent() {}
  virtual void Init() { EnableShow(false); }
  // Hidden under another screen or cleared away; never reports a close.
  virtual void BeReplace() { EnableShow(false); }
  // Hides, then tells the manager.
  virtual void Close();
  virtual void Open(const sw::ZKEventArg& value);
  // Called whenever EnableShow(false) hides the screen.
  virtual void EventHide() {}

  void EnableShow(bool show);
  // The camera that draws the canvas on this screen's object.
  void SetRenderCamera(sw::Camera* camera);

 protected:
  void OnCreate() override;

 private:
  sw::SceneObject* Node() const;
  sw::Routine GenerateUI();
};
