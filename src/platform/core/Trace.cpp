/*
 * Writes trace events and log lines to a file as JSON, one object per line. Open registers a log
 * sink that either writes directly or queues, depending on the calling thread, and both routes end
 * in Write. Close undoes this in a fixed order: sink, queued lines, then file.
 */
#include "platform/core/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace sw {

struct Trace::Queue {
  std::mutex mutex;
  std::vector<std::pair<LogLevel, std::string>> lines;
};

Trace::~Trace() { Close(); }

bool Trace::Open(const std::string& path) {
  // Closing an earlier trace can set error_, so the error is cleared only afterwards.
  Close();
  error_.clear();
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  owner_ = std::this_thread::get_id();
  queue_ = std::make_shared<Queue>();
  // The queue and owner are captured by value, so other threads never read the members that Open
  // and Close change.
  logSink_ = Log::AddSink([this, queue = queue_, owner = owner_](LogLevel level, std::string_view text) {
    if (std::this_thread::get_id() == owner) {
      Write("log", {{"level", LogLevelName(level)}, {"text", text}});
      return;
    }
    std::lock_guard lock(queue->mutex);
    queue->lines.emplace_back(level, std::string(text));
  });
  return true;
}

void Trace::Close() {
  if (logSink_) Log::RemoveSink(logSink_);
  logSink_ = 0;
  // This must run while the file is open, because Write drops everything without one.
  WriteQueued();  // nothing logged before the close is lost
  queue_.reset();
  if (file_ && std::fclose(file_) != 0 && error_.empty()) error_ = std::strerror(errno);
  file_ = nullptr;
}

void Trace::Write(std::string_view kind) { Write(kind, nlohmann::json()); }

void Trace::WriteQueued() {
  if (!queue_) return;
  std::vector<std::pair<LogLevel, std::string>> lines;
  {
    std::lock_guard lock(queue_->mutex);
    // Swapping the lines out keeps the lock short, and logging threads do not wait for the disk.
    lines.swap(queue_->lines);
  }
  for (const auto& [level, text] : lines) Write("log", {{"level", LogLevelName(level)}, {"text", text}});
}

void Trace::Write(std::string_view kind, const nlohmann::json& fields) {
  if (!file_) return;
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["frame"] = frame_ ? *frame_ : 0;
  // Time is rounded to microseconds: 0.01666667 is written as 0.016667.
  line["t"] = time_ ? std::round(*time_ * 1e6) / 1e6 : 0.0;
  line["kind"] = kind;
  if (fields.is_object()) {
    // A field named "frame", "t" or "kind" replaces the value set above.
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  }
  // Invalid UTF-8 is replaced, since the default handler would throw on it.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  text.push_back('\n');
  // Flushing each line keeps what was written so far if the process dies, and brings write errors
  // to light at once.
  if ((std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) &&
      error_.empty()) {
    error_ = std::strerror(errno);
  }
}

}  // namespace sw
