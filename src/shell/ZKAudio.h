#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "shell/ZKSingletonMono.h"

namespace sw {
class Audio;
}

// The audio player: one looping music channel and overlapping one-shot sounds on the engine's
// audio, with every clip of one resource folder known by name. Clip names are the audio
// table's keys. Every call does nothing before InitData has made the channels.
class ZKAudio : public sw::ZKSingletonMono<ZKAudio> {
 public:
  // Once: makes the channels and loads every clip of the resource folder `_clip_path`.
  void InitData(std::string_view _clip_path);
  bool IsInit() const { return _isInit; }

  // Puts the clip on the music channel when replacing, when the channel has none or another
  // one (which stops what played); then starts the channel when music is on and it is silent.
  // An unknown name keeps the current clip.
  void PlayBgm(std::string_view _clip_name, bool _is_replace);
  // Starts the channel's current clip from its beginning. Every start is a "music" trace line.
  void PlayBgm();
  void StopBgm();
  bool IsBgmPlaying() const;
  // The clip on the music channel, playing or not.
  const std::string& BgmClip() const { return _bgmClip; }

  // Once, on top of anything sounding, when sound is on and the clip is known.
  void PlaySound(std::string_view _clip_name, float volume);

  void SetVolume(float _v);
  void SetMute(bool _is_mute);
  // A transparent lookup: a long clip name costs no allocation.
  bool HasClip(std::string_view name) const { return _dic_clips.find(name) != _dic_clips.end(); }

  // Where the player reads the sound and music switches; both on when unset.
  void SetSwitches(std::function<bool()> isSoundOn, std::function<bool()> isBgmOn);
  // The live player, never making one.
  static ZKAudio* Existing() { return _existing; }

  // The music channel: the engine's audio while the channels exist.
  sw::Audio* AudioSource() const;

 protected:
  void OnCreate() override { _existing = this; }
  void OnSingletonDestroy() override;

 private:
  void StartChannel(sw::Audio& audio);

  bool _isInit = false;
  std::set<std::string, std::less<>> _dic_clips;
  std::string _bgmClip;
  std::function<bool()> _isSoundOn, _isBgmOn;
  static inline ZKAudio* _existing = nullptr;
};
