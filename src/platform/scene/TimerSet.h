#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

// Named one-shot and repeating timers on the engine clock. Each belongs to a component (by
// instance id) and is cancelled when that component goes, so a timer never calls into a
// destroyed object. A repeating timer fires at most once per frame. Names are kept once each in
// a name table, so starting a timer under a name seen before allocates nothing.
class TimerSet {
 public:
  void Start(int ownerId, std::string_view name, double now, float delay, float interval,
             std::function<void()> action);
  void Cancel(int ownerId, std::string_view name);
  void CancelAll(int ownerId);
  bool IsPending(int ownerId, std::string_view name) const;
  size_t Count() const;
  // Fires every timer due at `now`, in due order (ties in start order).
  void Fire(double now);

 private:
  // The index of `name` in the name table; -1 when no timer was ever started under it.
  int FindName(std::string_view name) const;
  int NameIndex(std::string_view name);

  struct Timer {
    int owner;
    int name;  // index into names_
    double due;
    float interval;  // 0 for one-shot
    uint64_t serial;
    std::function<void()> action;
    bool alive;
  };
  struct Due {
    double due;
    uint64_t serial;
  };
  std::vector<Timer> timers_;
  std::vector<Due> due_;  // Fire's scratch, kept between frames
  std::vector<std::string> names_;
  uint64_t nextSerial_ = 1;
};

}  // namespace sw
