#include "platform/scene/TimerSet.h"

#include <algorithm>

#include "platform/scene/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/core/Log.h"

namespace sw {

void TimerSet::Start(int ownerId, std::string name, double now, float delay, float interval,
                     std::function<void()> action) {
  Cancel(ownerId, name);
  timers_.push_back({ownerId, std::move(name), now + std::max(0.0f, Finite(delay)), interval,
                     nextSerial_++, std::move(action), true});
}

void TimerSet::Cancel(int ownerId, std::string_view name) {
  for (auto& t : timers_) {
    if (t.alive && t.owner == ownerId && t.name == name) t.alive = false;
  }
}

void TimerSet::CancelAll(int ownerId) {
  for (auto& t : timers_) {
    if (t.owner == ownerId) t.alive = false;
  }
}

bool TimerSet::IsPending(int ownerId, std::string_view name) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return t.alive && t.owner == ownerId && t.name == name; });
}

size_t TimerSet::Count() const {
  return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.alive; }));
}

void TimerSet::Fire(double now) {
  struct Due {
    double due;
    uint64_t serial;
  };
  std::vector<Due> due;
  for (const auto& t : timers_) {
    if (t.alive && t.due <= now + kTimeSlack) due.push_back({t.due, t.serial});
  }
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    return a.due != b.due ? a.due < b.due : a.serial < b.serial;
  });
  for (const Due& d : due) {
    // An earlier action may have cancelled, replaced or added timers.
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.serial == d.serial; });
    if (it == timers_.end() || !it->alive) continue;
    std::function<void()> action;
    if (it->interval > 0) {
      it->due += it->interval;
      if (it->due <= now + kTimeSlack) it->due = now + it->interval;  // at most once per frame
      action = it->action;
    } else {
      it->alive = false;
      action = std::move(it->action);
    }
    if (action) action();
  }
  std::erase_if(timers_, [](const Timer& t) { return !t.alive; });
}

}  // namespace sw
