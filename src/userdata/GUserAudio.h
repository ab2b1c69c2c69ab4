#pragma once
#include "tables/GTableEnums.h"
#include "userdata/GUserBase.h"

class GUserFieldReader;

// The player's music and sound switches and volumes, saved under "UD_AUDIO", and the calls
// that play music and sounds by AudioID through the audio player.
class GUserAudio : public GUserBase {
 public:
  struct UserData {
    bool IsSoundOn = true;
    bool IsBgmOn = true;
    float MusicVolume = 1;  // 0..1
    float SoundVolume = 1;  // 0..1
  };

  std::string DataKey() const override { return "UD_AUDIO"; }
  std::string DataValue() override;
  // Also loads the audio player's clips and applies the music volume.
  void InitData() override;
  const char* UnitName() const override { return "audio"; }

  static std::string ToJson(const UserData& data);
  static UserData FromJson(GUserFieldReader& reader);

  // Nothing for None.
  void PlayBgm(GTable::AudioID _audio_id, bool _is_replace);
  void PlaySound(GTable::AudioID _audio_id);

  bool IsSoundOn() const { return Data.IsSoundOn; }
  bool IsBgmOn() const { return Data.IsBgmOn; }
  float MusicVolume() const { return Data.MusicVolume; }
  float SoundVolume() const { return Data.SoundVolume; }
  void SoundStateChange();
  // Stops the music when it was on, starts it otherwise.
  void BgmStateChange();
  void SetMusicVolume(float _v);
  // Used by the next sound.
  void SetSoundVolume(float _v);

  UserData Data;
};
