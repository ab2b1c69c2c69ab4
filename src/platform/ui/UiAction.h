#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace sw {

// Listeners of a control's event (a click, a changed value), called in the order they were
// added. A listener may add or remove listeners while it runs; those changes apply next time.
template <class... Args>
class UiAction {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& entry : copy) {
      if (entry.listener) entry.listener(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int lastId_ = 0;
};

}  // namespace sw
