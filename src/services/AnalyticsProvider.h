#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace sw {

using AnalyticsProperties = std::map<std::string, std::string>;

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
