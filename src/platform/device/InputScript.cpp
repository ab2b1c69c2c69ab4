/*
 * Turns script text into timed events and releases them into the engine's input queue as engine
 * time reaches them. ParseInputScript throws at the first bad line, so a caller gets the whole
 * script or nothing. InputScriptPlayer walks the list with one cursor that only moves forward, and
 * it does not sort, so it relies on the order the parser leaves.
 */
#include "platform/device/InputScript.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/scene/Engine.h"

namespace sw {

std::vector<ScriptEvent> ParseInputScript(std::string_view text) {
  std::vector<ScriptEvent> events;
  int lineNo = 0;
  size_t pos = 0;
  // pos may equal the size: after "#\n" it is 2, and one last empty line is read and skipped.
  // Skipped lines still count in lineNo, so errors match the script's own numbering.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') {
      if (end == text.size()) break;
      continue;
    }
    nlohmann::json j;
    try {
      j = nlohmann::json::parse(line);
    } catch (const nlohmann::json::exception&) {
      throw InputScriptError(lineNo, "not a JSON object");
    }
    if (!j.is_object()) throw InputScriptError(lineNo, "not a JSON object");
    if (!j.contains("t") || !j["t"].is_number() || j["t"].get<double>() < 0) {
      throw InputScriptError(lineNo, "\"t\" must be a number of seconds >= 0");
    }
    ScriptEvent e;
    e.t = j["t"].get<double>();
    // A line with both "pointer" and "key" is taken as a pointer event.
    if (j.contains("pointer")) {
      const auto& p = j["pointer"];
      // A value that is not a string becomes empty and so ends in the error below.
      std::string phase = p.is_string() ? p.get<std::string>() : "";
      if (phase == "down") e.pointer.phase = PointerPhase::Down;
      else if (phase == "move") e.pointer.phase = PointerPhase::Move;
      else if (phase == "up") e.pointer.phase = PointerPhase::Up;
      else throw InputScriptError(lineNo, "\"pointer\" must be \"down\", \"move\" or \"up\"");
      if (!j.contains("x") || !j["x"].is_number() || !j.contains("y") || !j["y"].is_number()) {
        throw InputScriptError(lineNo, "a pointer event needs numbers \"x\" and \"y\"");
      }
      // A pixel beyond the float range cannot be converted.
      if (std::fabs(j["x"].get<double>()) > FLT_MAX || std::fabs(j["y"].get<double>()) > FLT_MAX) {
        throw InputScriptError(lineNo, "\"x\" and \"y\" must be pixels within the float range");
      }
      e.pointer.position = {j["x"].get<float>(), j["y"].get<float>()};
      if (j.contains("id")) {
        if (!j["id"].is_number_integer()) throw InputScriptError(lineNo, "\"id\" must be an integer");
        e.pointer.pointerId = j["id"].get<int>();
      }
    } else if (j.contains("key")) {
      const auto& k = j["key"];
      std::string phase = k.is_string() ? k.get<std::string>() : "";
      if (phase != "down" && phase != "up") throw InputScriptError(lineNo, "\"key\" must be \"down\" or \"up\"");
      if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
        throw InputScriptError(lineNo, "a key event needs a \"name\"");
      }
      // The default is true; left so, BeginFrame would push the unused pointer instead of the key.
      e.isPointer = false;
      e.key = {phase == "down", j["name"].get<std::string>()};
    } else {
      throw InputScriptError(lineNo, "expected a \"pointer\" or a \"key\" event");
    }
    events.push_back(std::move(e));
    if (end == text.size()) break;
  }
  // Stable, so events with equal times keep their script order: a "down" and an "up" both at 1.5
  // stay in that sequence.
  std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
  return events;
}

void InputScriptPlayer::BeginFrame() {
  Engine& engine = Engine::Get();
  // The small margin absorbs rounding in summed frame times: at 0.4999995 an event due at 0.5 goes
  // out now, not a frame later.
  double now = engine.Time() + 1e-6;
  while (next_ < events_.size() && events_[next_].t <= now) {
    const ScriptEvent& e = events_[next_++];
    if (e.isPointer) {
      engine.Input().Push(e.pointer);
    } else {
      engine.Input().Push(e.key);
    }
  }
}

}  // namespace sw
