#pragma once
// Screens for the screen manager's tests: a screen that records what the manager asks of it, and
// helpers that build screens and the manager the way a scene would.
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "WidgetFixture.h"

namespace uitest {

class RecordingScreen : public UIBase {
 public:
  std::vector<std::string>* calls = nullptr;
  std::string tag;

  void RegisterEvent() override { Note("RegisterEvent"); }
  void BeReplace() override {
    Note("BeReplace");
    UIBase::BeReplace();
  }
  void Close() override {
    Note("Close");
    UIBase::Close();
  }
  void Open(const sw::ZKEventArg& value) override {
    const int* n = value.TryAs<int>();
    Note("Open " + (n ? std::to_string(*n) : std::string("-")));
    UIBase::Open(value);
  }

 private:
  void Note(const std::string& what) {
    if (calls) calls->push_back(tag + " " + what);
  }
};

class ScreenFixture : public WidgetFixture {
 protected:
  // A screen canvas with its node child; its hooks run once it is built, as a scene's would.
  template <class T = RecordingScreen>
  T& Screen(UIName name, const std::string& tag = "") {
    sw::SceneObject& root = engine().CreateObject("Screen" + tag);
    root.SetActive(false);
    root.AddComponent<sw::UiRect>();
    root.AddComponent<sw::Canvas>();
    sw::SceneObject& node = engine().CreateObject("Node", &root);
    T& screen = root.AddComponent<T>();
    screen.Name = name;
    screen._node = &node;
    if constexpr (std::is_same_v<T, RecordingScreen>) {
      screen.calls = &calls_;
      screen.tag = tag;
    }
    root.SetActive(true);
    return screen;
  }

  UIManager& Manager() {
    sw::SceneObject& object = engine().CreateObject("UIManager");
    object.SetActive(false);
    UIManager& manager = object.AddComponent<UIManager>();
    sw::Camera& camera = engine().CreateObject("UICamera").AddComponent<sw::Camera>();
    manager.UICamera = &camera;
    object.SetActive(true);
    return manager;
  }

  std::vector<UIName> OpenNames(const UIManager& manager) const {
    std::vector<UIName> names;
    for (const auto& info : manager.OpenList()) names.push_back(info.Name);
    return names;
  }

  std::vector<std::string> calls_;
};

}  // namespace uitest
