#pragma once
#include <cstdio>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <thread>

namespace sw {

// The run's trace: one JSON object per line, each with "frame", "t" (engine seconds) and "kind".
// Headless runs with the same seed and script write the same trace, so nothing here reads a
// wall clock.
// Log lines become "log" lines. Those logged on the thread that opened the trace are written at
// once; those from other threads (file writers, downloads) wait in a queue that the engine
// writes at the end of each frame, stamped with that frame, so no other thread reads the clock.
class Trace {
 public:
  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Opens (truncates) the file; false with errno set when it cannot be opened.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // A line could not be written (a full disk, a closed pipe); the first reason is kept.
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

  void SetClock(const int64_t* frame, const double* time) {
    frame_ = frame;
    time_ = time;
  }
  // Writes {"frame":..,"t":..,"kind":kind, ...fields}. Fields must be a JSON object (or null).
  // Only on the thread that opened the trace.
  void Write(std::string_view kind);
  void Write(std::string_view kind, const nlohmann::json& fields);
  // Writes the log lines other threads queued, in the order they were logged.
  void WriteQueued();

 private:
  struct Queue;
  std::FILE* file_ = nullptr;
  std::thread::id owner_;
  std::shared_ptr<Queue> queue_;  // shared with the log sink, which may outlive Close on another thread
  const int64_t* frame_ = nullptr;
  const double* time_ = nullptr;
  int logSink_ = 0;
  std::string error_;
};

}  // namespace sw
