#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <memory>
#include <vector>

#include "platform/scene/Routine.h"

namespace sw {

// Named one-shot and repeating timers on the engine clock. Each belongs to a component (by
// instance id) and is cancelled when that component goes, so a timer never calls into a
// destroyed object. A repeating timer fires at most once per frame.
class TimerSet {
 public:
  void Start(int ownerId, std::string name, double now, float delay, float interval,
             std::function<void()> action);
  void Cancel(int ownerId, std::string_view name);
  void CancelAll(int ownerId);
  bool IsPending(int ownerId, std::string_view name) const;
  size_t Count() const;
  // Fires every timer due at `now`, in due order (ties in start order).
  void Fire(double now);

 private:
  struct Timer {
    int owner;
    std::string name;
    double due;
    float interval;  // 0 for one-shot
    uint64_t serial;
    std::function<void()> action;
    bool alive;
  };
  std::vector<Timer> timers_;
  uint64_t nextSerial_ = 1;
};

// Runs the routines of every component. Routines resume from this loop, never by symmetric
// transfer, so deep chains of awaited routines do not grow the stack.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  int Start(int ownerId, Routine routine, double now, int64_t frame);
  void Stop(int routineId);
  void StopAll(int ownerId);
  bool IsRunning(int routineId) const;
  size_t Count() const;
  // Resumes every routine whose wait is over.
  void Resume(double now, int64_t frame);

 private:
  struct Entry;
  bool Step(Entry& e, double now, int64_t frame);
  std::vector<std::unique_ptr<Entry>> entries_;
  int nextId_ = 1;
  bool resuming_ = false;
};

}  // namespace sw
