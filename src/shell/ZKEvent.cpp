#include "shell/ZKEvent.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"

namespace sw {

bool ZKAction::IsAlive() const {
  if (!ownerComponent_) return true;
  // The id alone could name a newer component; the address alone could be reused.
  return FindComponentInstance(ownerComponentId_) == ownerComponent_;
}

void ZKAction::CallFree(const ZKAction& a, const ZKEventArg& data) {
  void (*handler)(const ZKEventArg&);
  std::memcpy(&handler, a.handler_.data(), sizeof handler);
  handler(data);
}

void ZKEvent::Register(const ZKAction& ac) {
  if (!ac) return;
  if (delivering_ == 0) DropDead();
  if (std::find(actions.begin(), actions.end(), ac) == actions.end()) actions.push_back(ac);
}

void ZKEvent::Delete(const ZKAction& ac) {
  auto it = std::find(actions.begin(), actions.end(), ac);
  if (it != actions.end()) actions.erase(it);
}

void ZKEvent::Clear() { actions.clear(); }

void ZKEvent::Invoke(const ZKEventArg& data) {
  ++delivering_;
  for (size_t i = actions.size(); i-- > 0;) {
    // A listener may have removed others: never read past the end.
    if (i >= actions.size()) continue;
    ZKAction ac = actions[i];  // a copy: the call may grow or shrink the list
    if (ac.IsAlive()) {
      ac(data);
    } else {
      sawDead_ = true;
    }
  }
  --delivering_;
  if (delivering_ == 0 && sawDead_) DropDead();
}

void ZKEvent::DropDead() {
  sawDead_ = false;
  std::erase_if(actions, [](const ZKAction& a) { return !a.IsAlive(); });
}

}  // namespace sw
