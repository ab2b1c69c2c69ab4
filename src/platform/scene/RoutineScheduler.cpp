/*
 * Drives coroutines as stacks of handles. Start runs a new routine to its first wait; Resume
 * checks the wait stored in each innermost promise and continues those that are due. Both go
 * through Step, which pushes awaited children and pops finished ones. Stopping only marks an entry
 * dead: a sweep destroys its coroutine frames, passing over running entries and held off while
 * Resume walks the list.
 */
#include "platform/scene/RoutineScheduler.h"

#include <algorithm>

#include "platform/scene/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/core/Log.h"

namespace sw {

struct RoutineScheduler::Entry {
  int id = 0;
  int owner = 0;
  std::vector<Routine::Handle> stack;  // the routine and the children it awaits, innermost last
  int64_t suspendedFrame = 0;
  bool dead = false;
  bool running = false;

  ~Entry() {
    // Innermost first, so a child's frame goes before that of the parent awaiting it.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
  }
};

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() = default;

int RoutineScheduler::Start(int ownerId, Routine routine, double now, int64_t frame) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = ownerId;
  entry->stack.push_back(routine.Release());
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  int id = e.id;
  // A routine runs up to its first wait at once. `e` stays valid: entries are heap-allocated.
  Entry* raw = entries_.back().get();
  if (!Step(*raw, now, frame)) raw->dead = true;
  // A routine may call Start or Stop from its own body; `running` keeps the sweep from freeing a
  // frame that is still executing.
  if (!resuming_) std::erase_if(entries_, [](const std::unique_ptr<Entry>& x) { return x->dead && !x->running; });
  return id;
}

void RoutineScheduler::Stop(int routineId) {
  for (auto& e : entries_) {
    if (e->id == routineId) e->dead = true;
  }
  if (!resuming_) std::erase_if(entries_, [](const std::unique_ptr<Entry>& x) { return x->dead && !x->running; });
}

void RoutineScheduler::StopAll(int ownerId) {
  bool any = false;
  for (auto& e : entries_) {
    if (e->owner == ownerId && !e->dead) e->dead = any = true;
  }
  if (any && !resuming_) {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& x) { return x->dead && !x->running; });
  }
}

bool RoutineScheduler::IsRunning(int routineId) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const std::unique_ptr<Entry>& e) { return e->id == routineId && !e->dead; });
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const std::unique_ptr<Entry>& e) { return !e->dead; }));
}

// Resumes the innermost routine until it waits; false once the whole chain has ended.
bool RoutineScheduler::Step(Entry& e, double /*now*/, int64_t frame) {
  e.running = true;
  while (!e.stack.empty() && !e.dead) {
    Routine::Handle h = e.stack.back();
    h.promise().wait = Routine::WaitKind::None;
    h.resume();
    // An error ends the whole chain: it goes to the caller of Start or Resume, not into the
    // awaiting parent.
    if (h.promise().error) {
      auto error = h.promise().error;
      e.running = false;
      e.dead = true;
      std::rethrow_exception(error);
    }
    if (e.dead) break;  // stopped by its own code (its owner was destroyed or deactivated)
    if (h.done()) {
      h.destroy();
      e.stack.pop_back();
      continue;  // the parent goes on in the same frame
    }
    if (h.promise().wait == Routine::WaitKind::Child) {
      e.stack.push_back(std::exchange(h.promise().child, {}));
      continue;
    }
    // Resume skips the entry until the frame number passes this one: a wait begun in frame 10 ends
    // in frame 11 at the earliest, even WaitSeconds{0}.
    e.suspendedFrame = frame;
    break;
  }
  e.running = false;
  return !e.stack.empty() && !e.dead;
}

void RoutineScheduler::Resume(double now, int64_t frame) {
  resuming_ = true;
  // Routines started during this pass already ran to their first wait; they wait for the next frame.
  size_t n = entries_.size();
  try {
    // Indexing up to a fixed count stays valid when a routine starts others and the vector grows.
    for (size_t i = 0; i < n; ++i) {
      Entry& e = *entries_[i];
      if (e.dead || e.stack.empty() || frame <= e.suspendedFrame) continue;
      auto& p = e.stack.back().promise();
      bool ready = false;
      switch (p.wait) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::Frame: ready = true; break;
        // WaitSeconds{2} begun at time 5 gives resumeAt 7; the slack lets a clock just short of 7
        // count.
        case Routine::WaitKind::Seconds: ready = now + kTimeSlack >= p.resumeAt; break;
        case Routine::WaitKind::Until: ready = !p.until || p.until(); break;
        case Routine::WaitKind::Child: ready = true; break;
      }
      // The condition may have stopped this very routine, so `dead` is read again.
      if (ready && !e.dead && !Step(e, now, frame)) e.dead = true;
    }
  } catch (...) {
    // Routines after the one that threw keep their waits for the next call.
    resuming_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& x) { return x->dead && !x->running; });
    throw;
  }
  resuming_ = false;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& x) { return x->dead && !x->running; });
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = Routine::WaitKind::Seconds;
  h.promise().resumeAt = Engine::Get().Time() + seconds;
}

}  // namespace sw
