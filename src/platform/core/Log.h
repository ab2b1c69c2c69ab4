#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace sw {

// Fault: an exception caught on its way out (the error console lists it with where it was).
enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Fault = 4 };

std::string_view LogLevelName(LogLevel level);

// The debug log. Lines go to stderr (at or above the threshold) and to every sink,
// which is how they reach the trace as "log" lines. Never log a secret.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view text);
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  // The one path of caught faults: "<where>: <what>" at Fault level, heard by every sink.
  static void Fault(std::string_view what, std::string_view where);

  static void SetStderrThreshold(LogLevel level);
  // Returns an id for RemoveSink. Sinks are called on the thread that logs.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

}  // namespace sw
