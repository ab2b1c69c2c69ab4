#pragma once
#include <map>
#include <vector>

#include "platform/core/EnumInfo.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "shell/ZKEvent.h"
#include "shell/ZKSingletonInScene.h"
#include "ui/UIName.h"

namespace sw {
class Camera;
}
class UIBase;

// The scene's screen manager: screens register under their UIName, callers open them by name in
// one of three modes, and the open list (oldest first, the last is on top) remembers what to show
// again when the screen on top closes.
//
//   UIManager::Instance()->OpenUI(UIName::GameOver, UIManager::UIOpenMode::Single);
class UIManager : public sw::ZKSingletonInScene<UIManager> {
 public:
  enum class UIOpenMode : int {
    Single = 0,      // everything open is hidden and forgotten first
    Add = 1,         // on top; what is below stays as it is
    AddReplace = 2,  // the top screen hides and comes back when the new one closes
  };
  struct UIInfo {
    UIName Name = UIName::None;
    sw::ZKEventArg Value;  // what Open was given, handed back when the screen shows again
    UIOpenMode Mode = UIOpenMode::Single;
  };

  sw::Ref<sw::Camera> WorldCamera;
  // Screens that register late draw with this camera.
  sw::Ref<sw::Camera> UICamera;

  static void Reflect(sw::TypeBuilder<UIManager>& t);

  // A later screen under the same name replaces the earlier one.
  void RegisterUI(UIBase* screen);
  // A name no screen registered is the caller's mistake: it is logged and nothing changes.
  void OpenUI(UIName name, UIOpenMode mode, const sw::ZKEventArg& value = {});
  // Hides every open screen (BeReplace, oldest first) and empties the open list.
  void ClearUI();
  UIBase* CurrentUI() const;
  bool IsOpenUI() const { return !_list_ui_open.empty(); }
  bool IsRegisterUI(UIName name) const;
  const std::vector<UIInfo>& OpenList() const { return _list_ui_open; }

  // The back key: closes the top screen once it shows; with nothing open in the hub it asks
  // whether to quit.
  void OnBackKey();

 protected:
  void OnSingletonCreate() override;
  void OnSingletonDestroy() override;

 private:
  // Every registered screen's ActionClose: pops the top entry, whichever screen called.
  void OnCloseUI(UIBase* screen);
  UIBase* Registered(UIName name) const;

  std::map<UIName, sw::Ref<UIBase>> _dic_ui;
  std::vector<UIInfo> _list_ui_open;
  int _stateWriter = 0;
};

template <>
struct sw::EnumInfo<UIManager::UIOpenMode> {
  using E = UIManager::UIOpenMode;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Single), SW_ENUM_ENTRY(E, Add), SW_ENUM_ENTRY(E, AddReplace)};
};
