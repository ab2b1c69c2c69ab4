/*
 * Tracks progress toward unlocks. DoFactor folds a reported amount into the factor map, compares
 * the result with the table's goals and records those reached in Data.Finish, which IsUnlock
 * searches. The map is the working copy of the factor values: it fills Data.UnlockInfos on saving
 * and is refilled from it on loading. Loading a save replaces both, so InitData has to come before
 * progress is reported.
 */
#include "userdata/GuserUnlock.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "tables/GTableData.h"
#include "userdata/GUserData.h"
#include "userdata/GUserFieldReader.h"

namespace {
// A number cast to the enum counts as known only if EnumName has a text for it.
bool KnownFactor(GTable::UnlockFactor f) { return f != GTable::UnlockFactor::None && !GTable::EnumName(f).empty(); }
}  // namespace

std::string GuserUnlock::ToJson(const UserData& d) {
  nlohmann::ordered_json j;
  j["Finish"] = nlohmann::ordered_json::array();
  for (GTable::UnlockID id : d.Finish) j["Finish"].push_back(static_cast<int>(id));
  j["UnlockInfos"] = nlohmann::ordered_json::array();
  for (const auto& f : d.UnlockInfos) {
    nlohmann::ordered_json e;
    e["Factor"] = static_cast<int>(f.Factor);
    e["Value"] = f.Value;
    j["UnlockInfos"].push_back(e);
  }
  return j.dump();
}

GuserUnlock::UserData GuserUnlock::FromJson(GUserFieldReader& r) {
  UserData d;
  const GTable::GTableUnlock& table = GTableData::Instance()->DUnlock();
  if (const nlohmann::json* finish = r.Find("Finish")) {
    if (!finish->is_array()) {
      r.Repair("Finish", "is not a list");
    } else {
      for (const auto& e : *finish) {
        int raw = 0;
        const bool whole = GUserFieldReader::WholeInt(e, raw);
        auto id = static_cast<GTable::UnlockID>(raw);
        if (!whole || id == GTable::UnlockID::None || !table.Contains(id)) {
          // A bad entry is reported and left out while the loop goes on, so the rest of the list
          // survives.
          r.Repair("Finish", "holds " + e.dump() + ", which is no unlock of the unlock table");
        } else if (std::find(d.Finish.begin(), d.Finish.end(), id) == d.Finish.end()) {
          // An id listed twice is kept once, at its first place, without a repair.
          d.Finish.push_back(id);
        }
      }
    }
  }
  if (const nlohmann::json* infos = r.Find("UnlockInfos")) {
    if (!infos->is_array()) {
      r.Repair("UnlockInfos", "is not a list");
    } else {
      for (const auto& e : *infos) {
        // For an entry that is no object both iterators are just end(); ok tests is_object first,
        // so they are not dereferenced then.
        auto factor = e.is_object() ? e.find("Factor") : e.end();
        auto value = e.is_object() ? e.find("Value") : e.end();
        int rawFactor = 0, rawValue = 0;
        // Factors count or keep a best value, so none is below 0.
        bool ok = e.is_object() && factor != e.end() && GUserFieldReader::WholeInt(*factor, rawFactor) &&
                  value != e.end() && GUserFieldReader::WholeInt(*value, rawValue) && rawValue >= 0 &&
                  KnownFactor(static_cast<GTable::UnlockFactor>(rawFactor));
        if (!ok) {
          r.Repair("UnlockInfos", "holds " + e.dump() + ", which is no known factor and value");
          continue;
        }
        // Duplicates pass here; the map assignment in InitData lets the last one win.
        d.UnlockInfos.push_back({static_cast<GTable::UnlockFactor>(rawFactor), rawValue});
      }
    }
  }
  return d;
}

std::string GuserUnlock::DataValue() {
  // Rebuilt from empty, since appending to the list of the previous save would repeat its factors.
  Data.UnlockInfos.clear();
  for (const auto& [factor, info] : _dicFactorValue) Data.UnlockInfos.push_back(info);
  return ToJson(Data);
}

void GuserUnlock::InitData() {
  nlohmann::json saved;
  if (LoadSaved(saved)) {
    GUserFieldReader reader(saved, UnitName());
    Data = FromJson(reader);
    // Marked dirty so that the mended data replaces the faulty save.
    if (reader.Repaired()) IsSave = true;
    _dicFactorValue.clear();
    for (const auto& info : Data.UnlockInfos) _dicFactorValue[info.Factor] = info;
  }
  IsInit = true;
}

bool GuserUnlock::IsUnlock(GTable::UnlockID id) const {
  // None stands for no condition, so whatever asks with it is open from the start.
  if (id == GTable::UnlockID::None) return true;
  return std::find(Data.Finish.begin(), Data.Finish.end(), id) != Data.Finish.end();
}

int GuserUnlock::GetFactorValue(GTable::UnlockFactor factor) const {
  auto it = _dicFactorValue.find(factor);
  return it == _dicFactorValue.end() ? 0 : it->second.Value;
}

void GuserUnlock::SetFactorValue(GTable::UnlockFactor factor, int v) { _dicFactorValue[factor] = {factor, v}; }

void GuserUnlock::DoFactor(GTable::UnlockFactor factor, int v) {
  using F = GTable::UnlockFactor;
  int current = GetFactorValue(factor);
  // Best values take the maximum, so 5 reported after 8 leaves 8; counts add up, so 8 and then 5
  // give 13. Other factors keep their value, yet their goals are still checked below.
  switch (factor) {
    case F::ComboMax:
    case F::CompleteLevel:
    case F::DesertCombo:
      SetFactorValue(factor, std::max(current, v));
      break;
    case F::Defeat1204:
    case F::Ads:
    case F::Defeat1301:
      SetFactorValue(factor, current + v);
      break;
    default:
      break;
  }
  const GTable::GTableUnlock& table = GTableData::Instance()->DUnlock();
  if (const std::vector<GTable::UnlockID>* ids = table.UnlockIDByFactor(factor)) {
    auto& bus = sw::GEventManager::Instance();
    for (GTable::UnlockID id : *ids) {
      // Finished goals are skipped, so each is recorded and announced once, however far the factor
      // climbs.
      if (IsUnlock(id)) continue;
      if (GetFactorValue(factor) >= table.Info(id).Value) {
        // Recorded before either event goes out, so a listener that asks IsUnlock gets the new
        // answer.
        Data.Finish.push_back(id);
        bus.PostEvent(sw::GEventKey::TOPTEXT_SHOW_2,
                      std::string(GUserData::Instance()->DLanguage().Text(table.Info(id).DescribeLate)));
      }
      bus.PostEvent(EventKey(id));
    }
  }
  // Dirty even when no goal was reached, because the factor value may have changed.
  IsSave = true;
}

std::string GuserUnlock::Describe(GTable::UnlockID id) const {
  const GTable::Unlock& info = GTableData::Instance()->DUnlock().Info(id);
  const std::string& text = GUserData::Instance()->DLanguage().Text(info.Describe);
  // These two texts are returned as they are; the others take the progress as their argument,
  // "3/10" for a value of 3 and a goal of 10.
  if (id == GTable::UnlockID::Weapon2 || id == GTable::UnlockID::Weapon5) return text;
  return ZKString::Format(text, ZKString::Format("{0}/{1}", GetFactorValue(info.Factor), info.Value));
}

std::string_view GuserUnlock::EventKey(GTable::UnlockID id) {
  // Owns the strings behind the returned views. Map nodes stay in place when others are added and
  // no entry is erased, so a view remains valid after later calls.
  static std::map<GTable::UnlockID, std::string> keys;
  auto it = keys.find(id);
  if (it == keys.end()) it = keys.emplace(id, sw::GEventKey::UnlockEvent(GTable::EnumName(id))).first;
  return it->second;
}
