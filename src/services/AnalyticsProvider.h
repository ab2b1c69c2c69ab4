#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace sw {

using AnalyticsProperties = std::map<std::string, std::string>;

// An event recorded before any provider started, with the local time it was recorded.
struct AnalyticsRecord {
  std::string event;
  AnalyticsProperties properties;
  std::string time;
};

// The local time as the analytics lines write it (ISO 8601, no zone).
std::string AnalyticsTimeText();

// Appends events no provider ever took to the analytics file, each line marked "sent": false,
// and writes each to the trace the same way, so nothing recorded is lost. With an empty path
// only the trace gets them.
void AppendUnsentAnalytics(const std::filesystem::path& file, const std::vector<AnalyticsRecord>& records);

// Where analytics events go once the service has started.
class AnalyticsProvider {
 public:
  virtual ~AnalyticsProvider() = default;
  virtual void Start(const std::string& appKey, const std::string& channel) = 0;
  virtual void Send(const std::string& event, const AnalyticsProperties& properties) = 0;
};

// Appends each event as one JSON line {"event", "properties", "time" (local, ISO 8601)} to a
// file, and writes it to the engine's trace as an "analytics" line (without the wall-clock time,
// so traces stay repeatable). With an empty path only the trace gets it.
class AnalyticsFileProvider : public AnalyticsProvider {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit AnalyticsFileProvider(std::filesystem::path file);
  void Start(const std::string& appKey, const std::string& channel) override;
  void Send(const std::string& event, const AnalyticsProperties& properties) override;

  const std::filesystem::path& File() const { return _file; }

 private:
  std::filesystem::path _file;
  std::ofstream _out;
  bool _failed = false;
};

}  // namespace sw
