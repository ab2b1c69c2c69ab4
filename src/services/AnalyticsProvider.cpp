/*
 * Writes analytics events to the engine's trace and, when a path is given, to a file of JSON lines
 * opened for appending. The provider opens its file in Start and keeps it open for Send, while
 * AppendUnsentAnalytics opens the file itself for one batch. Trouble with the file costs only the
 * file copy, since the trace is written first whenever an engine exists.
 */
#include "services/AnalyticsProvider.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/device/Device.h"
#include "platform/scene/Engine.h"
#include "platform/core/Log.h"

namespace sw {
std::string AnalyticsTimeText() {
  LocalTime t = Device::Now();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

void AppendUnsentAnalytics(const std::filesystem::path& file, const std::vector<AnalyticsRecord>& records) {
  if (records.empty()) return;
  Engine* engine = Engine::TryGet();
  std::ofstream out;
  if (!file.empty()) out.open(file, std::ios::app | std::ios::binary);
  for (const AnalyticsRecord& r : records) {
    nlohmann::json props(r.properties);
    // The trace takes a copy of props first, because the file line below moves them away.
    if (engine) engine->GetTrace().Write("analytics", {{"event", r.event}, {"properties", props}, {"sent", false}});
    if (!out.is_open()) continue;
    nlohmann::json line = {{"event", r.event}, {"properties", std::move(props)}, {"time", r.time}, {"sent", false}};
    out << line.dump() << '\n';
  }
  if (out.is_open()) out.flush();
  // A failed open or write leaves the stream in a failed state. An empty path is ruled out first,
  // as no file was wanted then.
  if (!file.empty() && !out) {
    Log::Warning("analytics: cannot append " + std::to_string(records.size()) + " unsent events to " + file.string());
  } else {
    Log::Info("analytics: " + std::to_string(records.size()) + " events were never sent; kept, marked unsent");
  }
}

AnalyticsFileProvider::AnalyticsFileProvider(std::filesystem::path file) : _file(std::move(file)) {}

void AnalyticsFileProvider::Start(const std::string&, const std::string& channel) {
  if (_file.empty()) return;
  _out.open(_file, std::ios::app | std::ios::binary);
  if (!_out) {
    _failed = true;
    Log::Warning("analytics: cannot append to " + _file.string() + "; events go to the trace only");
    return;
  }
  Log::Info("analytics started on channel " + channel);
}

void AnalyticsFileProvider::Send(const std::string& event, const AnalyticsProperties& properties) {
  nlohmann::json props(properties);
  if (Engine* engine = Engine::TryGet()) {
    engine->GetTrace().Write("analytics", {{"event", event}, {"properties", props}});
  }
  // Before Start, with an empty path or after one failure, the event ends here with only the trace
  // written; nothing resets _failed.
  if (!_out.is_open() || _failed) return;
  nlohmann::json line = {{"event", event}, {"properties", std::move(props)}, {"time", AnalyticsTimeText()}};
  // One line per event, flushed, so a crash loses at most the line being written.
  _out << line.dump() << '\n';
  _out.flush();
  if (!_out) {
    _failed = true;
    Log::Warning("analytics: writing " + _file.string() + " failed; events go to the trace only");
  }
}

}  // namespace sw
