#include "shell/ZKEvent.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/scene/SceneObject.h"

namespace sw {

namespace zkevent_json {

void Bool(nlohmann::json& out, bool v) { out = v; }
void Int(nlohmann::json& out, long long v) { out = static_cast<nlohmann::json::number_integer_t>(v); }
void UInt(nlohmann::json& out, unsigned long long v) { out = static_cast<nlohmann::json::number_unsigned_t>(v); }
void Float(nlohmann::json& out, double v) { out = v; }
void String(nlohmann::json& out, std::string_view v) { out = v; }

void Floats(nlohmann::json& out, std::initializer_list<double> v) {
  out = nlohmann::json::array();
  for (double d : v) out.push_back(d);
}

void Array(nlohmann::json& out, size_t count, const std::function<void(nlohmann::json&, size_t)>& item) {
  out = nlohmann::json::array();
  for (size_t i = 0; i < count; ++i) item(out.emplace_back(), i);
}

void TypeName(nlohmann::json& out, const std::type_info& type) { out = type.name(); }

}  // namespace zkevent_json

nlohmann::json ZKEventArg::ToJson() const {
  nlohmann::json out;
  if (toJson_) toJson_(value_, out);
  return out;
}

bool ZKAction::IsAlive() const {
  if (handleKey_) return !handle_.expired();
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
  auto same = [&](const Entry& e) { return e.action == ac; };
  if (std::find_if(actions.begin(), actions.end(), same) == actions.end()) actions.push_back({ac, nextSerial_++});
}

void ZKEvent::Delete(const ZKAction& ac) {
  auto it = std::find_if(actions.begin(), actions.end(), [&](const Entry& e) { return e.action == ac; });
  if (it != actions.end()) actions.erase(it);
}

void ZKEvent::Clear() { actions.clear(); }

void ZKEvent::Invoke(const ZKEventArg& data) {
  ++delivering_;
  // Calls go to ever smaller serials, below those of the listeners added during this post.
  uint64_t below = nextSerial_;
  size_t i = actions.size();
  for (;;) {
    // Removals only move entries down and additions go to the end, so the next listener is at
    // or below the last position.
    i = std::min(i, actions.size());
    while (i > 0 && actions[i - 1].serial >= below) --i;
    if (i == 0) break;
    --i;
    below = actions[i].serial;
    ZKAction ac = actions[i].action;  // a copy: the call may grow or shrink the list
    if (ac.IsAlive()) {
      ac(data);
    } else {
      sawDead_ = true;
    }
  }
  --delivering_;
  if (delivering_ == 0 && sawDead_) DropDead();
}

int ZKEvent::LiveCount() const {
  int live = 0;
  for (const Entry& e : actions) live += e.action.IsAlive() ? 1 : 0;
  return live;
}

void ZKEvent::DropDead() {
  sawDead_ = false;
  std::erase_if(actions, [](const Entry& e) { return !e.action.IsAlive(); });
}

}  // namespace sw
