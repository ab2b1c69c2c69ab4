/*
 * Keeps the sound and music settings, turns them into JSON and back, and drives the audio player
 * from them. InitData loads the saved record, then hands the player two switches that read Data
 * whenever they are asked. The setters change Data, tell the player what it must know at once and
 * set IsSave to mark the change as unsaved. Playing turns an AudioID into its key in the audio
 * table.
 */
#include "userdata/GUserAudio.h"

#include <nlohmann/json.hpp>

#include "shell/GGameConfig.h"
#include "shell/ZKAudio.h"
#include "tables/GTableData.h"
#include "userdata/GUserFieldReader.h"

namespace {
// The unit's rules, shared by the load and the setters.
constexpr GUserRule<float> kMusicVolume{"MusicVolume", [](float v) { return v >= 0 && v <= 1; }, "is outside 0..1"};
// Both comparisons are false for NaN, so a NaN volume breaks the rule too.
constexpr GUserRule<float> kSoundVolume{"SoundVolume", [](float v) { return v >= 0 && v <= 1; }, "is outside 0..1"};
// The audio player, or none once its object is gone (the end of the run): sound then stays
// silent while the settings keep working.
ZKAudio* Player() { return ZKAudio::Instance(); }
}  // namespace

std::string GUserAudio::ToJson(const UserData& d) {
  nlohmann::ordered_json j;
  j["IsSoundOn"] = d.IsSoundOn;
  j["IsBgmOn"] = d.IsBgmOn;
  j["MusicVolume"] = SavedFloat(d.MusicVolume);
  j["SoundVolume"] = SavedFloat(d.SoundVolume);
  return j.dump();
}

GUserAudio::UserData GUserAudio::FromJson(GUserFieldReader& r) {
  UserData d;
  // Stays untouched by the reads below, so Check is handed the default volume and not the value
  // just read.
  const UserData def;
  r.Read("IsSoundOn", d.IsSoundOn);
  r.Read("IsBgmOn", d.IsBgmOn);
  r.Read("MusicVolume", d.MusicVolume);
  r.Read("SoundVolume", d.SoundVolume);
  r.Check(kMusicVolume, d.MusicVolume, def.MusicVolume);
  r.Check(kSoundVolume, d.SoundVolume, def.SoundVolume);
  return d;
}

std::string GUserAudio::DataValue() { return ToJson(Data); }

void GUserAudio::InitData() {
  nlohmann::json saved;
  if (LoadSaved(saved)) {
    GUserFieldReader reader(saved, UnitName());
    Data = FromJson(reader);
    // Marks the unit as changed, so that the repaired values get saved over the stored ones.
    if (reader.Repaired()) IsSave = true;
  }
  if (ZKAudio* player = Player()) {
    // The lambdas read Data at call time, so flipping a switch needs no new registration. They
    // capture this unit, which must live as long as the player may call them.
    player->SetSwitches([this] { return Data.IsSoundOn; }, [this] { return Data.IsBgmOn; });
    player->InitData(sw::GGameConfig::Instance().AudioPath);
    player->SetVolume(Data.MusicVolume);
  }
  IsInit = true;
}

void GUserAudio::PlayBgm(GTable::AudioID _audio_id, bool _is_replace) {
  ZKAudio* player = Player();
  if (_audio_id == GTable::AudioID::None || !player) return;
  player->PlayBgm(GTableData::Instance()->DAudio().Key(_audio_id), _is_replace);
}

void GUserAudio::PlaySound(GTable::AudioID _audio_id) {
  ZKAudio* player = Player();
  if (_audio_id == GTable::AudioID::None || !player) return;
  // The sound volume travels with each call, which is why SetSoundVolume tells the player nothing.
  player->PlaySound(GTableData::Instance()->DAudio().Key(_audio_id), Data.SoundVolume);
}

void GUserAudio::SoundStateChange() {
  Data.IsSoundOn = !Data.IsSoundOn;
  IsSave = true;
}

void GUserAudio::BgmStateChange() {
  bool wasOn = Data.IsBgmOn;
  // Flipped before the player is called, because its music switch reads this field: when PlayBgm
  // runs, the switch already answers true.
  Data.IsBgmOn = !wasOn;
  if (ZKAudio* player = Player()) {
    if (wasOn) player->StopBgm();
    else player->PlayBgm();
  }
  IsSave = true;
}

void GUserAudio::SetMusicVolume(float _v) {
  // A refused value leaves the setting, the player and the save flag as they were.
  if (!GUserAllow(kMusicVolume, _v, UnitName(), "SetMusicVolume")) return;
  Data.MusicVolume = _v;
  if (ZKAudio* player = Player()) player->SetVolume(_v);
  IsSave = true;
}

void GUserAudio::SetSoundVolume(float _v) {
  if (!GUserAllow(kSoundVolume, _v, UnitName(), "SetSoundVolume")) return;
  Data.SoundVolume = _v;
  IsSave = true;
}
