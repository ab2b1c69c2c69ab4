#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "shell/ZKEvent.h"
#include "shell/ZKSingleton.h"

namespace sw {

// The game's one publish/subscribe bus, keyed by event name (case-sensitive). Delivery is
// synchronous on the poster's stack; a listener may post again, and the inner post finishes
// with the listeners of that moment before the outer one goes on. Scene objects never
// unsubscribe: the scene switch empties the whole bus between the old scene and the new one.
//
//   auto& bus = GEventManager::Instance();
//   bus.AddAction(GEventKey::COMBO_ADD, ZKAction(this, &UICombo::OnComboAdd));
//   bus.PostEvent(GEventKey::COMBO_ADD, 3);          // OnComboAdd(arg) reads arg.As<int>()
//
// Every post is written to the trace as an "event" line with "name" and "arg".
class GEventManager : public ZKSingleton<GEventManager> {
 public:
  void AddAction(std::string_view eventName, const ZKAction& ac);
  void DeleteAction(std::string_view eventName, const ZKAction& ac);
  void DeleteEvent(std::string_view eventName);
  void PostEvent(std::string_view eventName, const ZKEventArg& data = {});
  void ClearAllEvent();
  bool IsContainEvent(std::string_view eventName) const;

  // Live listeners under a name (0 when the event has no entry).
  int ActionCount(std::string_view eventName) const;
  // Entries on the bus, with or without listeners.
  size_t EventCount() const { return dic_events.size(); }

 private:
  friend class ZKSingleton<GEventManager>;
  GEventManager() = default;

  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Shared so that an entry removed during its own delivery outlives that delivery.
  std::unordered_map<std::string, std::shared_ptr<ZKEvent>, NameHash, std::equal_to<>> dic_events;
  bool tiedToEngine_ = false;
};

}  // namespace sw
