#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace sw {

enum class PointerPhase { Down, Move, Up };

// A pointer (mouse or touch) in design-screen pixels: 1080 x 1920, origin top-left, y down.
struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  Vec2 position;
  int pointerId = 0;
};

struct KeyEvent {
  bool down = true;
  std::string name;  // SDL key name, e.g. "Space", "Escape", "F11"
};

// Every pointer and key event of the run, from the window, touch or an input script, enters here
// and is handed out once per frame to whoever routes it (the UI event system).
class InputQueue {
 public:
  void Push(const PointerEvent& e) { pointers_.push_back(e); }
  void Push(const KeyEvent& e) { keys_.push_back(e); }
  // Takes this frame's events; each event is handed out once.
  std::vector<PointerEvent> TakePointers() { return std::exchange(pointers_, {}); }
  std::vector<KeyEvent> TakeKeys() { return std::exchange(keys_, {}); }
  bool Empty() const { return pointers_.empty() && keys_.empty(); }

 private:
  std::vector<PointerEvent> pointers_;
  std::vector<KeyEvent> keys_;
};

}  // namespace sw
