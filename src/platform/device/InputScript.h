#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/EngineSystem.h"
#include "platform/device/Input.h"

namespace sw {

// Timed input for headless runs, one JSON object per line:
//   {"t": 1.5, "pointer": "down|move|up", "x": 540, "y": 1600}
//   {"t": 2.0, "key": "down|up", "name": "Escape"}
// t is engine seconds; x, y are design-screen pixels (origin top-left, y down). Blank lines and
// lines starting with '#' are skipped.
struct ScriptEvent {
  double t = 0;
  bool isPointer = true;
  PointerEvent pointer;
  KeyEvent key;
};

class InputScriptError : public std::runtime_error {
 public:
  InputScriptError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

// Throws InputScriptError naming the first bad line. Events come back in time order.
std::vector<ScriptEvent> ParseInputScript(std::string_view text);

// Feeds script events into the engine's input queue when their time has come.
class InputScriptPlayer : public EngineSystem {
 public:
  explicit InputScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
  int Order() const override { return -100; }  // before anyone reads input
  void BeginFrame() override;
  bool Finished() const { return next_ >= events_.size(); }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
};

}  // namespace sw
