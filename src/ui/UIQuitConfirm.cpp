/*
 * Connects the quit button at start and, on a click, traces the choice, saves the player data and
 * asks the engine to stop.
 */
#include "ui/UIQuitConfirm.h"

#include <nlohmann/json.hpp>

#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(UIQuitConfirm);

void UIQuitConfirm::Reflect(sw::TypeBuilder<UIQuitConfirm>& t) {
  ReflectBase(t);
  t.Field("_btnQuit", &UIQuitConfirm::_btnQuit);
}

void UIQuitConfirm::OnStart() {
  if (ZKButton* button = _btnQuit.Get()) {
    // The click finds the panel by id, so a button that outlives it does nothing.
    const int selfId = InstanceId();
    button->ActionClick = [selfId] {
      if (auto* self = sw::ComponentCast<UIQuitConfirm>(sw::FindComponentInstance(selfId))) self->Quit();
    };
  }
}

void UIQuitConfirm::Quit() {
  GetEngine().GetTrace().Write("ui", {{"quit", true}});
  // The run's own stop writes again, but nothing may ride on the last frame.
  GUserData::SaveAllIfRunning();
  GetEngine().RequestQuit();
}
