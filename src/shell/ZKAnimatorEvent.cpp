/*
 * Passes one key from a clip event or a direct call to two groups: handler components found
 * through the wired objects, then listeners added in code. Both groups are collected before the
 * first call.
 */
#include "shell/ZKAnimatorEvent.h"

#include "platform/core/Reflect.h"

SW_REGISTER_COMPONENT(ZKAnimatorEvent);

void ZKAnimatorEvent::Reflect(sw::TypeBuilder<ZKAnimatorEvent>& t) { t.Field("event", &ZKAnimatorEvent::event); }

void ZKAnimatorEvent::Event(const std::string& key) {
  // Handlers may change the lists: gather them first.
  std::vector<ZKAnimatorEventHandler*> handlers;
  for (const sw::ObjectRef& ref : event) {
    if (sw::SceneObject* target = ref.Get()) {
      for (const auto& c : target->Components()) {
        if (auto* h = dynamic_cast<ZKAnimatorEventHandler*>(c.get())) handlers.push_back(h);
      }
    }
  }
  // Ids are kept, not positions: a listener removed by an earlier call is no longer found, and one
  // added meanwhile waits for the next event.
  std::vector<int> ids;
  for (const Listener& l : listeners_) ids.push_back(l.id);
  for (ZKAnimatorEventHandler* h : handlers) h->OnAnimatorEvent(key);
  for (int id : ids) {
    for (const Listener& l : listeners_) {
      if (l.id == id) {
        // A copy, because the listener may remove itself or add others, which would destroy or
        // move the stored function while it runs.
        auto fn = l.fn;
        fn(key);
        break;
      }
    }
  }
}

int ZKAnimatorEvent::AddListener(std::function<void(const std::string&)> listener) {
  listeners_.push_back({nextId_, std::move(listener)});
  return nextId_++;
}

void ZKAnimatorEvent::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void ZKAnimatorEvent::OnClipEvent(std::string_view name) {
  if (name.substr(0, kClipEventPrefix.size()) == kClipEventPrefix) Event(std::string(name.substr(kClipEventPrefix.size())));
}
