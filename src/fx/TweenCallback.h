#pragma once
#include <cstdint>
#include <functional>
#include <utility>

// The one finish callback of a tween. Assigning replaces it; an empty one is skipped. A callback
// may restart its own tween with a new callback: the running one lives until it returns, and only
// then does the new one take its place.
class TweenCallback {
 public:
  TweenCallback& operator=(std::function<void()> fn) {
    _fn = std::move(fn);
    ++_serial;
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(_fn); }

  void Invoke() {
    if (!_fn) return;
    std::function<void()> running = std::move(_fn);
    _fn = nullptr;
    const uint32_t serial = _serial;
    running();
    if (_serial == serial) _fn = std::move(running);
  }

 private:
  std::function<void()> _fn;
  uint32_t _serial = 0;
};
