#pragma once
#include <cstdio>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace sw {

// The run's trace: one JSON object per line, each with "frame", "t" (engine seconds) and "kind".
// Headless runs with the same seed and script write the same trace, so nothing here reads a
// wall clock.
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
  void Write(std::string_view kind);
  void Write(std::string_view kind, const nlohmann::json& fields);

 private:
  std::FILE* file_ = nullptr;
  const int64_t* frame_ = nullptr;
  const double* time_ = nullptr;
  int logSink_ = 0;
  std::string error_;
};

}  // namespace sw
