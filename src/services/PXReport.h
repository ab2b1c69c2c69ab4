#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/AnalyticsProvider.h"

namespace sw {

// Event names the game reports.
struct PXReportEvent {
  static constexpr const char* ads_show = "ads_show";
  static constexpr const char* ads_show_result = "ads_show_result";
  static constexpr const char* level_pass = "level_pass";
  static constexpr const char* level_failure = "level_failure";
  static constexpr const char* game_pass = "game_pass";
};

struct PXReportEventProperties {
  static constexpr const char* args = "args";
};

// Analytics. Events sent before Init are kept and delivered in order once it runs; when it
// never runs (no network all along), they are written at the end marked as never sent.
class PXReport {
 public:
  // The publisher's analytics account: a 24-character lower-case hexadecimal key and the store
  // channel's name.
  struct Account {
    std::string AppKey = "5f3c0a9e1b7d4c2a8e6f0b13";
    std::string Channel = "desktop";
  };
  static Account& AccountSettings();

  // Without a provider, events go to analytics.jsonl in the data folder of the engine's
  // preference store (the trace only when there is none), chosen when Init runs.
  explicit PXReport(std::unique_ptr<AnalyticsProvider> provider = nullptr);
  ~PXReport();
  PXReport(PXReport&&) = default;
  PXReport& operator=(PXReport&&) = default;

  void Init();
  bool IsStarted() const { return _isStarted; }

  void TrackEvent(const std::string& _event);
  void TrackEvent(const std::string& _event, const AnalyticsProperties& _properties);
  void TimeEventStart(const std::string&) {}
  void TimeEventEnd(const std::string&) {}
  void Flush() {}

  size_t QueuedCount() const { return _queue.size(); }

 private:
  std::unique_ptr<AnalyticsProvider> _provider;
  bool _isStarted = false;
  std::vector<AnalyticsRecord> _queue;
};

}  // namespace sw
