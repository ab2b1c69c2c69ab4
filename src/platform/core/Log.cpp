/*
 * Sends log lines to stderr and to the registered sinks, with one shared state guarded by a mutex.
 * The threshold limits stderr only; sinks receive lines of every level.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sw {
namespace {

struct LogState {
  std::mutex mutex;
  LogLevel threshold = LogLevel::Info;
  int nextSinkId = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
  // Created on first use, so static initializers in other source files can log too.
  static LogState state;
  return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Fault: return "fault";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::vector<std::pair<int, Sink>> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (level >= s.threshold) {
      // A string_view need not end in a null character, so its length is passed as the %.*s
      // precision.
      std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                   LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
    }
    // Copied so that a sink may add or remove sinks during the calls below; one removed meanwhile
    // can still get this line.
    sinks = s.sinks;
  }
  // Called outside the lock so a sink may log in turn.
  for (auto& [id, sink] : sinks) sink(level, text);
}

void Log::Fault(std::string_view what, std::string_view where) {
  Write(LogLevel::Fault, std::string(where) + ": " + std::string(what));
}

void Log::SetStderrThreshold(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().threshold = level;
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  int id = State().nextSinkId++;
  State().sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  auto& sinks = State().sinks;
  // An id that is not listed removes nothing, so a repeated call does no harm.
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace sw
