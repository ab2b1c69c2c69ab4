#include "ui/UIBase.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "ui/UIManager.h"
#include "ui/ZKButton.h"

sw::SceneObject* UIBase::Node() const {
  // A screen without its own root shows and hides its whole object.
  if (sw::SceneObject* node = _node.Get()) return node;
  return &Object();
}

bool UIBase::IsShow() const { return Node()->ActiveSelf(); }

void UIBase::EnableShow(bool show) {
  Node()->SetActive(show);
  if (!show) EventHide();
}

void UIBase::Close() {
  EnableShow(false);
  if (ActionClose) {
    auto action = ActionClose;  // the manager may re-open a screen that replaces it
    action(this);
  }
}

void UIBase::Open(const sw::ZKEventArg&) { Node()->SetActive(true); }

void UIBase::SetRenderCamera(sw::Camera* camera) {
  if (auto* canvas = Object().GetComponent<sw::Canvas>()) canvas->camera = camera;
}

void UIBase::OnCreate() {
  if (!_node.Get()) {
    // Hiding its own object would also stop the routine that waits for the manager.
    sw::Log::Warning("screen \"" + Object().Name() + "\" has no _node: it shows and hides its whole object");
  }
  Init();
  if (UIManager* manager = UIManager::Instance()) {
    manager->RegisterUI(this);
  } else {
    StartRoutine(GenerateUI());
  }
  if (ZKButton* button = _btnClose.Get()) {
    const int selfId = InstanceId();
    button->ActionClick = [selfId] {
      if (auto* self = sw::ComponentCast<UIBase>(sw::FindComponentInstance(selfId))) self->Close();
    };
  }
}

sw::Routine UIBase::GenerateUI() {
  while (!UIManager::Instance()) co_await sw::NextFrame{};
  UIManager* manager = UIManager::Instance();
  manager->RegisterUI(this);
  SetRenderCamera(manager->UICamera.Get());
  RegisterEvent();
}
