#include "platform/core/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace sw {

Trace::~Trace() { Close(); }

bool Trace::Open(const std::string& path) {
  Close();
  error_.clear();
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  logSink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
    Write("log", {{"level", LogLevelName(level)}, {"text", text}});
  });
  return true;
}

void Trace::Close() {
  if (logSink_) Log::RemoveSink(logSink_);
  logSink_ = 0;
  if (file_ && std::fclose(file_) != 0 && error_.empty()) error_ = std::strerror(errno);
  file_ = nullptr;
}

void Trace::Write(std::string_view kind) { Write(kind, nlohmann::json()); }

void Trace::Write(std::string_view kind, const nlohmann::json& fields) {
  if (!file_) return;
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["frame"] = frame_ ? *frame_ : 0;
  line["t"] = time_ ? std::round(*time_ * 1e6) / 1e6 : 0.0;
  line["kind"] = kind;
  if (fields.is_object()) {
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  }
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  text.push_back('\n');
  if ((std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) &&
      error_.empty()) {
    error_ = std::strerror(errno);
  }
}

}  // namespace sw
