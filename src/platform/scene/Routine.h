#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace sw {

// A deferred routine: a C++20 coroutine owned by a component and resumed by the engine after
// each frame's update. Inside, wait with
//   co_await WaitSeconds{2};          // engine clock, not held by a gameplay pause
//   co_await NextFrame{};
//   co_await WaitUntil{[this] { return ready_; }};
//   co_await OtherRoutine();          // runs it to its end, then goes on
// g++ 12 does not copy lambda captures into a coroutine frame: write routines as member
// functions or free functions taking their state by value, never as capturing lambdas.
// g++ 12 also mishandles temporaries with non-trivial destructors inside a co_await expression:
// a WaitUntil condition written in place captures only `this`, pointers or plain values; for
// anything else (a shared_ptr, a string) name the awaitable first:
//   WaitUntil loaded{[op] { return op->IsDone(); }};
//   co_await loaded;
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, Frame, Seconds, Until, Child };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;             // engine seconds, for Seconds
    std::function<bool()> until;     // for Until
    Handle child;                    // for Child: the routine being awaited
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(Handle parent) noexcept {
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = Release();
  }
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::WaitKind::Frame; }
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = Routine::WaitKind::Until;
    h.promise().until = std::move(condition);
  }
  void await_resume() const noexcept {}
};

}  // namespace sw
