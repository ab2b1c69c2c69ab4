/*
 * Brings the player data up in a fixed order, then keeps it in step with the preference store.
 * OnStart sets the cipher keys and starts StartData, which waits for the tables, loads the units,
 * runs the day check and launches the once-a-second save routine. Loading goes from GetLocalData
 * through DoLocalData and Decrypt to a callback; saving goes from Write through SaveLocalData and
 * Encrypt to the store. The units signal a change through their IsSave flag, and _pending
 * remembers, per unit, a write the store has not yet confirmed.
 */
#include "userdata/GUserData.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/device/PrefStore.h"
#include "platform/scene/Engine.h"
#include "services/PXSDK.h"
#include "shell/GEncrypt.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GSpriteAtlas.h"
#include "shell/ZKAudio.h"
#include "shell/ZKPrefsX.h"
#include "shell/ZKString.h"
#include "tables/GTableData.h"

SW_REGISTER_COMPONENT(GUserData);

namespace {

// The display language as a command-line code ("en", "zh-Hans"); its name when it has none.
std::string LanguageCode(sw::SystemLanguage language) {
  static constexpr const char* kCodes[] = {"en", "zh-Hans", "zh-Hant", "ru", "es", "pt", "de", "ja", "fr", "ko",
                                           "it", "nl", "pl", "tr", "uk", "sv", "vi", "th", "ar", "id"};
  // Each code is mapped to a language and compared, so if two codes map to the same language, the
  // earlier one in the list is returned.
  for (const char* code : kCodes) {
    if (sw::Device::LanguageFromCode(code) == language) return code;
  }
  return std::string(sw::EnumName(language));
}

std::string UnitLabel(const GUserBase& unit) { return std::string(unit.UnitName()) + " (" + unit.DataKey() + ")"; }

}  // namespace

void GUserData::Report(std::string_view event, const std::map<std::string, std::string>& properties) {
  if (sw::PXSDK* sdk = sw::PXSDK::Instance()) sdk->Report.TrackEvent(std::string(event), properties);
}

GUserData::GUserData() {
  // Unit registration: this order is the load, day-check and save order.
  _dataUnit = {&_attribute, &_time, &_common, &_language, &_audio, &_role, &_battle, &_unlock, &_pet};
  // _pending runs parallel to _dataUnit: entry i tracks the last write of unit i. The list of
  // units must therefore not change size or order after this point.
  _pending.resize(_dataUnit.size());
}

GUserData::~GUserData() = default;

bool GUserData::IsAllInit() const {
  for (const GUserBase* unit : _dataUnit) {
    if (!unit->IsInit) return false;
  }
  return true;
}

void GUserData::OnStart() {
  const GEncrypt::KeyPair& keys = GEncrypt::CurrentSettings().User;
  // Encrypt and Decrypt read these two members, so they must be filled before StartData begins
  // loading units.
  AES_KEY = keys.Key;
  AES_IV = keys.IV;
  StartRoutine(StartData());
}

sw::Routine GUserData::StartData() {
  GetEngine().MutableClock().targetFrameRate = 60;
  GTableData::Instance()->Initial();
  sw::GSpriteAtlas::Instance()->Initial();
  sw::PXSDK::Instance()->Initial();
  while (!GTableData::Instance()->IsInit()) co_await sw::NextFrame{};
  // Units load only after the tables are ready, since the role unit looks up its saved ids and its
  // maximum life in them.
  for (GUserBase* unit : _dataUnit) unit->InitData();
  while (!IsAllInit()) co_await sw::NextFrame{};
  CheckToday();
  _isInit = true;
  // The lambda holds a bare `this`, so the returned id is kept and OnSingletonDestroy uses it to
  // remove the writer before the hub goes.
  _stateWriter = GetEngine().AddStateWriter([this](nlohmann::json& fields) {
    fields["fragments"] = _battle.StarFragment();
    fields["enhance"] = {{"on", _battle.IsWeaponEnhanced()}, {"left", _battle.WeaponEnhancedNumber()}};
    fields["lang"] = LanguageCode(_language.AppLanguage());
  });
  // The save routine starts last, after loading and the day check, so its first pass sees complete
  // units and also stores whatever those steps marked dirty.
  StartRoutine(SaveToLocal());
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::USER_DATA_INIT);
}

void GUserData::CheckToday() {
  // CheckNewDay stamps the day as it answers, so a second call on the same day stops here and
  // DoNewDay runs once per advance, however many days were skipped.
  if (!_common.CheckNewDay()) return;
  for (GUserBase* unit : _dataUnit) unit->DoNewDay();
}

std::string GUserData::Decrypt(std::string_view _data) const { return ZKString::GZipDecrypt(_data, AES_KEY, AES_IV); }

std::string GUserData::Encrypt(std::string_view _data) const { return ZKString::GZipEncrypt(_data, AES_KEY, AES_IV); }

void GUserData::GetLocalData(std::string_view _key, const LocalDataAction& _ac) {
  // A unit is saved as sealed text; a number under its key is damage, not an absent save.
  const sw::PrefStore* store = sw::Engine::Get().Prefs();
  const sw::PrefKind kind = store ? store->Kind(_key) : sw::PrefKind::None;
  if (kind == sw::PrefKind::Int || kind == sw::PrefKind::Float) {
    KeepDamaged(_key, kind == sw::PrefKind::Int ? "is a whole number, not saved text" : "is a number, not saved text");
    if (_ac) _ac(false, "");
    return;
  }
  DoLocalData(_key, sw::PXSDK::Instance()->GetLocalData(_key), _ac);
}

void GUserData::DoLocalData(std::string_view _key, const std::string& _data, const LocalDataAction& _ac) {
  // Without a callback nothing is decoded, so a damaged value is neither noticed nor set aside by
  // such a call.
  if (!_ac) return;
  if (_data.empty()) return _ac(false, "");
  std::string json;
  try {
    json = Decrypt(_data);
  } catch (const GCodecError& e) {
    KeepDamaged(_key, std::string("does not decode: ") + e.what());
    return _ac(false, "");
  }
  _ac(true, json);
}

void GUserData::SaveLocalData(std::string_view _key, std::string_view _data) {
  // When the app ends the services may be gone before the hub; their store is the same.
  std::string sealed = Encrypt(_data);
  if (sw::PXSDK* sdk = sw::PXSDK::IsDestroy() ? nullptr : sw::PXSDK::Instance()) sdk->SaveLocalData(_key, sealed);
  else ZKPrefsX::SetString(_key, sealed);
}

GUserBase* GUserData::UnitByKey(std::string_view key) {
  for (GUserBase* unit : _dataUnit) {
    // The language and pet units have an empty key because they are not saved. Skipping empty keys
    // keeps a lookup of "" from matching one of them.
    if (!unit->DataKey().empty() && unit->DataKey() == key) return unit;
  }
  return nullptr;
}

std::string GUserData::KeepDamaged(std::string_view _key, std::string_view why) {
  sw::PrefStore* store = sw::Engine::Get().Prefs();
  std::string backup = store ? store->KeepAside(_key) : "";
  GUserBase* unit = UnitByKey(_key);
  if (unit) unit->IsSave = true;
  sw::Log::Warning("player data " + (unit ? UnitLabel(*unit) : std::string(_key)) + ": the stored value " +
                   std::string(why) + "; starting from defaults, the damaged value is kept under " + backup);
  return backup;
}

// Hands one unit to the store and notes what is needed to learn later whether the write succeeded.
// The failure count is taken before the save, so a failure during the save itself also shows as an
// increase.
void GUserData::Write(GUserBase& unit, size_t index) {
  sw::PrefStore* store = GetEngine().Prefs();
  int failedBefore = store->FailedWrites();
  SaveLocalData(unit.DataKey(), unit.DataValue());
  _pending[index] = {store->Save(), failedBefore};
  unit.IsSave = false;
}

// Works in two steps: settle the earlier writes, then write the dirty units. Settling comes first
// so that a unit whose write failed is marked dirty and retried in the same pass.
void GUserData::SaveDirtyUnits() {
  sw::PrefStore* store = GetEngine().Prefs();
  if (!store) {
    if (!_warnedNoStore) sw::Log::Warning("player data: no preference store; changes stay unsaved");
    _warnedNoStore = true;
    return;
  }
  uint64_t written = store->WrittenGeneration();
  int failed = store->FailedWrites();
  for (size_t i = 0; i < _dataUnit.size(); ++i) {
    Pending& p = _pending[i];
    if (p.generation == 0) continue;
    // Success is tested before failure. With generation 7 waiting, a written generation of 7 or
    // more confirms it even if the failure count has grown. Otherwise a count that rose from 2 to
    // 3 means a retry, and an unchanged count leaves the entry waiting for the next pass.
    if (written >= p.generation) {
      p = {};
    } else if (failed > p.failedBefore) {
      sw::Log::Warning("player data " + UnitLabel(*_dataUnit[i]) +
                       ": the preference store could not write it; trying again");
      _dataUnit[i]->IsSave = true;
      p = {};
    }
  }
  nlohmann::json keys;  // null until a unit is written (push_back makes it an array): an idle tick allocates nothing
  for (size_t i = 0; i < _dataUnit.size(); ++i) {
    GUserBase& unit = *_dataUnit[i];
    if (!unit.IsSave || unit.DataKey().empty()) continue;
    // If this unit still had a write waiting, its entry is replaced by the newer one, which is
    // enough because each write carries the unit's whole value.
    Write(unit, i);
    keys.push_back(unit.DataKey());
  }
  if (!keys.is_null()) GetEngine().GetTrace().Write("save", {{"keys", keys}});
}

void GUserData::SaveAllNow() {
  // Before StartData has finished, units may still hold defaults; writing them then could replace
  // a good save.
  if (!_isInit || !GetEngine().Prefs()) return;
  for (size_t i = 0; i < _dataUnit.size(); ++i) {
    GUserBase& unit = *_dataUnit[i];
    if (unit.IsSave && !unit.DataKey().empty()) Write(unit, i);
  }
}

GUserData* GUserData::Running() {
  if (GUserData* hub = Existing()) return hub;
  sw::Engine* engine = sw::Engine::TryGet();
  if (!engine) return nullptr;
  // Tweens and movement ask every frame: while there is no hub the tree is searched at most
  // once a frame, and a hub that content placed is adopted, so later calls are as cheap.
  static int64_t searchedAt = -1;
  static bool tied = false;
  if (!tied) {
    tied = true;
    sw::ZKSingletonLifetime::AtEngineEnd([] {
      // These statics outlive an engine. Without the reset, a new engine whose frame count
      // happened to equal the old one would skip its first search.
      searchedAt = -1;
      tied = false;
    });
  }
  if (searchedAt == engine->FrameCount()) return nullptr;
  GUserData* found = engine->FindFirst<GUserData>();
  if (!found) {
    searchedAt = engine->FrameCount();
    return nullptr;
  }
  // A hub already on its way out is returned as found, without going through Instance, which is
  // used only while both the component and its object are staying.
  const bool live = !found->IsDestroyRequested() && !found->Object().IsDestroyRequested();
  return live && !IsDestroy() ? Instance() : found;
}

void GUserData::SaveAllIfRunning() {
  if (GUserData* hub = Running()) hub->SaveAllNow();
}

sw::Routine GUserData::SaveToLocal() {
  for (;;) {
    // The wait comes first, so changes made within the same second are gathered into one write per
    // unit.
    co_await sw::WaitSeconds{1};
    SaveDirtyUnits();
  }
}

void GUserData::OnSingletonDestroy() {
  if (_stateWriter) GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
  // This bypasses the one-second wait, as the save routine gets no further pass once the hub is
  // gone.
  SaveAllNow();
  if (ZKAudio* player = ZKAudio::Existing()) player->SetSwitches({}, {});
}
