#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Routine.h"

namespace sw {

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
