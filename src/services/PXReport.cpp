#include "services/PXReport.h"

#include "platform/scene/Engine.h"
#include "platform/device/PrefStore.h"

namespace sw {

PXReport::Account& PXReport::AccountSettings() {
  static Account account;
  return account;
}

PXReport::PXReport(std::unique_ptr<AnalyticsProvider> provider) : _provider(std::move(provider)) {}

void PXReport::Init() {
  if (_isStarted) return;
  if (!_provider) {
    std::filesystem::path file;
    if (Engine* engine = Engine::TryGet(); engine && engine->Prefs()) {
      file = engine->Prefs()->FilePath().parent_path() / AnalyticsFileProvider::kFileName;
    }
    _provider = std::make_unique<AnalyticsFileProvider>(file);
  }
  _provider->Start(AccountSettings().AppKey, AccountSettings().Channel);
  _isStarted = true;
  auto queued = std::move(_queue);
  _queue.clear();
  for (auto& [event, properties] : queued) _provider->Send(event, properties);
}

void PXReport::TrackEvent(const std::string& _event) { TrackEvent(_event, {}); }

void PXReport::TrackEvent(const std::string& _event, const AnalyticsProperties& _properties) {
  if (!_isStarted) {
    _queue.emplace_back(_event, _properties);
    return;
  }
  _provider->Send(_event, _properties);
}

}  // namespace sw
