/*
 * Collects events until Init starts a provider, then sends them on directly. Init passes on the
 * queued events in the order they were recorded, and the destructor writes them out as unsent if
 * Init never ran. The account settings are read in Init, so they must be filled in before it.
 */
#include "services/PXReport.h"

#include "platform/scene/Engine.h"
#include "platform/device/PrefStore.h"

namespace sw {

PXReport::Account& PXReport::AccountSettings() {
  static Account account;
  return account;
}

namespace {

// The analytics file beside the preference store; empty when there is no store.
std::filesystem::path AnalyticsFile() {
  if (Engine* engine = Engine::TryGet(); engine && engine->Prefs()) {
    return engine->Prefs()->FilePath().parent_path() / AnalyticsFileProvider::kFileName;
  }
  return {};
}

}  // namespace

PXReport::PXReport(std::unique_ptr<AnalyticsProvider> provider) : _provider(std::move(provider)) {}

PXReport::~PXReport() {
  if (!_isStarted) AppendUnsentAnalytics(AnalyticsFile(), _queue);
}

void PXReport::Init() {
  if (_isStarted) return;
  // Created only now if none was given, so the file path follows the engine's preference store as
  // it is at Init.
  if (!_provider) _provider = std::make_unique<AnalyticsFileProvider>(AnalyticsFile());
  _provider->Start(AccountSettings().AppKey, AccountSettings().Channel);
  // Set before the queue is sent, so an event tracked meanwhile goes straight to the provider.
  _isStarted = true;
  auto queued = std::move(_queue);
  _queue.clear();
  for (const AnalyticsRecord& r : queued) _provider->Send(r.event, r.properties);
}

void PXReport::TrackEvent(const std::string& _event) { TrackEvent(_event, {}); }

void PXReport::TrackEvent(const std::string& _event, const AnalyticsProperties& _properties) {
  if (!_isStarted) {
    _queue.push_back({_event, _properties, AnalyticsTimeText()});
    return;
  }
  _provider->Send(_event, _properties);
}

}  // namespace sw
