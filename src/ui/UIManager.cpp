/*
 * Keeps a map from UIName to the registered screen and a list of open entries whose last one is on
 * top. Opening appends an entry and opens its screen; a closing screen comes back through
 * ActionClose, which pops the last entry and may reopen the one below with its stored value. A
 * screen must be registered before it can be opened by name. The back key acts on the same list.
 */
#include "ui/UIManager.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "shell/GSceneKey.h"
#include "shell/GSceneManager.h"
#include "ui/UIBase.h"

SW_REGISTER_COMPONENT(UIManager);

void UIManager::Reflect(sw::TypeBuilder<UIManager>& t) {
  t.Field("WorldCamera", &UIManager::WorldCamera).Field("UICamera", &UIManager::UICamera);
}

void UIManager::OnSingletonCreate() {
  // Screens open and close without touching the heap once the list has grown this far.
  _list_ui_open.reserve(8);
  // Writes the top entry's name, or null when the list is empty or the name has no text. The
  // lambda holds this, so OnSingletonDestroy has to remove it.
  _stateWriter = GetEngine().AddStateWriter([this](nlohmann::json& fields) {
    std::string_view name = _list_ui_open.empty() ? std::string_view{} : sw::EnumName(_list_ui_open.back().Name);
    fields["screen"] = name.empty() ? nlohmann::json(nullptr) : nlohmann::json(name);
  });
}

void UIManager::OnSingletonDestroy() {
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
}

void UIManager::RegisterUI(UIBase* screen) {
  if (!screen) return;
  _dic_ui[screen->Name] = screen;
  const int selfId = InstanceId();
  // The manager is looked up by id at the time of closing, so a screen that outlives it calls
  // nothing.
  screen->ActionClose = [selfId](UIBase* closing) {
    if (auto* self = sw::ComponentCast<UIManager>(sw::FindComponentInstance(selfId))) self->OnCloseUI(closing);
  };
}

// Null both for a name never registered and for a screen whose object has since gone, so callers
// must test the result.
UIBase* UIManager::Registered(UIName name) const {
  auto it = _dic_ui.find(name);
  return it == _dic_ui.end() ? nullptr : it->second.Get();
}

bool UIManager::IsRegisterUI(UIName name) const { return Registered(name) != nullptr; }

void UIManager::OpenUI(UIName name, UIOpenMode mode, const sw::ZKEventArg& value) {
  UIBase* screen = Registered(name);
  if (!screen) {
    std::string_view known = sw::EnumName(name);
    sw::Log::Error("UIManager.OpenUI: no screen is registered as " +
                   (known.empty() ? std::to_string(static_cast<int>(name)) : std::string(known)) +
                   " in this scene (test IsRegisterUI first)");
    return;
  }
  // With A open, AddReplace of B hides A but keeps its entry, giving [A, B]; Single leaves [B] and
  // Add leaves A showing.
  if (mode == UIOpenMode::AddReplace && IsOpenUI()) {
    if (UIBase* current = CurrentUI()) current->BeReplace();
  } else if (mode == UIOpenMode::Single) {
    ClearUI();
  }
  // The entry goes in before Open runs, so CurrentUI already names the new screen while it opens.
  _list_ui_open.push_back(UIInfo{name, value, mode});
  if (sw::Trace& trace = GetEngine().GetTrace(); trace.IsOpen()) {
    trace.Write("ui", {{"open", sw::EnumName(name)}, {"mode", sw::EnumName(mode)}});
  }
  screen->Open(value);
}

void UIManager::ClearUI() {
  for (const UIInfo& info : _list_ui_open) {
    if (UIBase* screen = Registered(info.Name)) screen->BeReplace();
  }
  _list_ui_open.clear();
}

UIBase* UIManager::CurrentUI() const {
  return _list_ui_open.empty() ? nullptr : Registered(_list_ui_open.back().Name);
}

void UIManager::OnCloseUI(UIBase*) {
  if (_list_ui_open.empty()) return;
  const UIOpenMode removed = _list_ui_open.back().Mode;
  if (sw::Trace& trace = GetEngine().GetTrace(); trace.IsOpen()) {
    trace.Write("ui", {{"close", sw::EnumName(_list_ui_open.back().Name)}});
  }
  _list_ui_open.pop_back();
  // Only an AddReplace entry hid the screen below, so only its removal reopens one.
  if (_list_ui_open.empty() || removed != UIOpenMode::AddReplace) return;
  const UIInfo& below = _list_ui_open.back();
  if (UIBase* screen = Registered(below.Name)) screen->Open(below.Value);
}

void UIManager::OnBackKey() {
  if (IsOpenUI()) {
    UIBase* top = CurrentUI();
    if (!top) {
      // Its screen went with its object: nothing is left to close but the entry.
      OnCloseUI(nullptr);
      return;
    }
    // A screen still waiting to appear cannot be closed by a key it was never seen for.
    if (top->IsShow()) top->Close();
    return;
  }
  sw::GSceneManager* scenes = sw::GSceneManager::Instance();
  // Testing the registration first keeps a hub without this screen from logging OpenUI's error.
  if (scenes && scenes->IsCurrentScene(sw::GSceneKey::MainScene) && IsRegisterUI(UIName::QuitConfirm)) {
    OpenUI(UIName::QuitConfirm, UIOpenMode::Add);
  }
}
