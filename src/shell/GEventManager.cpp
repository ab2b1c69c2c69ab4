/*
 * Keeps one ZKEvent per name in dic_events and delivers posts to it. AddAction creates the entry
 * on first use, and the first one made while an engine exists also arranges for the bus to be
 * emptied when that engine ends. PostEvent looks the name up and invokes its listeners.
 */
#include "shell/GEventManager.h"

#include <nlohmann/json.hpp>

#include "platform/scene/Engine.h"
#include "shell/ZKSingletonLifetime.h"

namespace sw {

void GEventManager::AddAction(std::string_view eventName, const ZKAction& ac) {
  // Listeners belong to the world they were made in: the bus empties when its engine ends.
  if (!tiedToEngine_ && Engine::TryGet()) {
    // Set once per engine and reset in the callback, so the next engine's first listener registers
    // the clearing again.
    tiedToEngine_ = true;
    ZKSingletonLifetime::AtEngineEnd([this] {
      ClearAllEvent();
      tiedToEngine_ = false;
    });
  }
  auto it = dic_events.find(eventName);
  if (it == dic_events.end()) it = dic_events.emplace(std::string(eventName), std::make_shared<ZKEvent>()).first;
  it->second->Register(ac);
}

void GEventManager::DeleteAction(std::string_view eventName, const ZKAction& ac) {
  auto it = dic_events.find(eventName);
  // The entry stays even without listeners, so IsContainEvent can be true while ActionCount is 0.
  if (it != dic_events.end()) it->second->Delete(ac);
}

void GEventManager::DeleteEvent(std::string_view eventName) {
  auto it = dic_events.find(eventName);
  if (it == dic_events.end()) return;
  // A delivery in progress may still hold this event, so erasing the entry alone would not empty
  // it.
  it->second->Clear();
  dic_events.erase(it);
}

void GEventManager::PostEvent(std::string_view eventName, const ZKEventArg& data) {
  // Written before the lookup, so posts without a listener are traced too.
  if (Engine* engine = Engine::TryGet(); engine && engine->GetTrace().IsOpen()) {
    engine->GetTrace().Write("event", {{"name", eventName}, {"arg", data.ToJson()}});
  }
  auto it = dic_events.find(eventName);
  if (it == dic_events.end()) return;
  std::shared_ptr<ZKEvent> event = it->second;
  event->Invoke(data);
}

void GEventManager::ClearAllEvent() {
  for (auto& [name, event] : dic_events) event->Clear();
  dic_events.clear();
}

bool GEventManager::IsContainEvent(std::string_view eventName) const {
  return dic_events.find(eventName) != dic_events.end();
}

int GEventManager::ActionCount(std::string_view eventName) const {
  auto it = dic_events.find(eventName);
  if (it == dic_events.end()) return 0;
  return it->second->LiveCount();
}

}  // namespace sw
