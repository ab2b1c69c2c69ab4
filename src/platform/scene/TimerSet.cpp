/*
 * Keeps named timers per owner and runs their actions once the caller's clock reaches them.
 * Starting and cancelling only add entries or mark them dead; Fire lists the due ones, calls them
 * in order and erases the dead at the end. Timers are told apart by a serial, not by position, so
 * an action may change the set while Fire works through its list.
 */
#include "platform/scene/TimerSet.h"

#include <algorithm>

#include "platform/scene/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/core/Log.h"

namespace sw {

int TimerSet::FindName(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// Names are added but not removed, so an index stored in a timer stays valid.
int TimerSet::NameIndex(std::string_view name) {
  const int found = FindName(name);
  if (found >= 0) return found;
  names_.emplace_back(name);
  return static_cast<int>(names_.size() - 1);
}

void TimerSet::Start(int ownerId, std::string_view name, double now, float delay, float interval,
                     std::function<void()> action) {
  const int index = NameIndex(name);
  // One live timer per owner and name: a restart replaces the pending one.
  for (auto& t : timers_) {
    if (t.alive && t.owner == ownerId && t.name == index) t.alive = false;
  }
  timers_.push_back({ownerId, index, now + std::max(0.0f, Finite(delay)), interval,
                     nextSerial_++, std::move(action), true});
}

void TimerSet::Cancel(int ownerId, std::string_view name) {
  const int index = FindName(name);
  if (index < 0) return;
  for (auto& t : timers_) {
    if (t.alive && t.owner == ownerId && t.name == index) t.alive = false;
  }
}

void TimerSet::CancelAll(int ownerId) {
  for (auto& t : timers_) {
    if (t.owner == ownerId) t.alive = false;
  }
}

bool TimerSet::IsPending(int ownerId, std::string_view name) const {
  const int index = FindName(name);
  return index >= 0 && std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
           return t.alive && t.owner == ownerId && t.name == index;
         });
}

size_t TimerSet::Count() const {
  return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.alive; }));
}

void TimerSet::Fire(double now) {
  due_.clear();
  for (const auto& t : timers_) {
    if (t.alive && t.due <= now + kTimeSlack) due_.push_back({t.due, t.serial});
  }
  std::sort(due_.begin(), due_.end(), [](const Due& a, const Due& b) {
    return a.due != b.due ? a.due < b.due : a.serial < b.serial;
  });
  for (const Due& d : due_) {
    // An earlier action may have cancelled, replaced or added timers.
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.serial == d.serial; });
    if (it == timers_.end() || !it->alive) continue;
    // The action is moved out for its call (it may cancel, replace or add timers, moving the
    // list) and a repeating one is moved back if its timer survived: no copy, no allocation.
    std::function<void()> action = std::move(it->action);
    const bool repeating = it->interval > 0;
    if (repeating) {
      it->due += it->interval;
      // With interval 0.5, a timer due at 1.0 and fired at 1.2 moves to 1.5 and keeps its beat.
      // Fired at 3.0 it would still be overdue at 1.5, so it moves to 3.5 and the missed beats are
      // dropped.
      if (it->due <= now + kTimeSlack) it->due = now + it->interval;  // at most once per frame
    } else {
      // Dead before the call, so the action may start the same name again.
      it->alive = false;
    }
    if (action) action();
    if (repeating) {
      // Searched again because the action may have grown the list; if it cancelled or restarted
      // this timer, the old action is dropped.
      it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.serial == d.serial; });
      if (it != timers_.end() && it->alive) it->action = std::move(action);
    }
  }
  std::erase_if(timers_, [](const Timer& t) { return !t.alive; });
}

}  // namespace sw
