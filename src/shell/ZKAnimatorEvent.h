#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/ClipPlayer.h"
#include "platform/scene/Component.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/SceneObject.h"

// A component that takes the keys of a ZKAnimatorEvent relay.
class ZKAnimatorEventHandler {
 public:
  virtual ~ZKAnimatorEventHandler() = default;
  virtual void OnAnimatorEvent(const std::string& key) = 0;
};

// Relays animation events to handlers that take one string. A clip event named "Event:<key>" on
// the clip player of this object calls Event("<key>"). The handlers are the components of the
// objects listed in `event` (wired on the template) that are ZKAnimatorEventHandlers, in list
// order, then the listeners added in code.
class ZKAnimatorEvent : public sw::Component, public sw::ClipEventListener {
 public:
  static constexpr std::string_view kClipEventPrefix = "Event:";

  std::vector<sw::ObjectRef> event;

  static void Reflect(sw::TypeBuilder<ZKAnimatorEvent>& t);

  // Invokes every handler with `key`.
  void Event(const std::string& key);
  int AddListener(std::function<void(const std::string&)> listener);
  void RemoveListener(int id);

  void OnClipEvent(std::string_view name) override;

 private:
  struct Listener {
    int id;
    std::function<void(const std::string&)> fn;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};
