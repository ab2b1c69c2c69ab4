#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/EngineSystem.h"

struct Mix_Chunk;

namespace sw {

// Music and one-shot sounds, on SDL2_mixer.
//
// Clips are known by name (file stem) once a folder is loaded. One channel is kept for
// music; the others play overlapping one-shot sounds, each start being a voice. When every
// sound channel is busy the oldest voice gives way to the new one.
//
// Without a device (asked for none, or it cannot be opened) the service runs silent: clips
// are still registered with their lengths, and voices and music keep virtual time through
// Update(dt), so the game behaves the same with nothing audible.
//
// Main thread only. One Audio at a time owns the device; a second one runs silent.
class Audio : public EngineSystem {
 public:
  static constexpr int kChannels = 64;  // music channel included
  static constexpr int kFrequency = 44100;

  explicit Audio(bool useDevice);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  bool HasDevice() const { return device_; }

  // Loads every .wav and .ogg directly in the folder, in file name order; a later clip
  // of the same name replaces the earlier one. Returns the number loaded. A file that
  // does not decode is skipped with a warning naming it.
  int LoadFolder(const std::filesystem::path& folder);
  bool HasClip(std::string_view name) const;
  // Seconds; 0 for an unknown clip.
  float ClipLength(std::string_view name) const;
  std::vector<std::string> ClipNames() const;  // sorted

  // Starts the clip from its beginning on the music channel, replacing what was there.
  // An unknown clip changes nothing and returns false.
  bool PlayMusic(std::string_view name, bool loop = true);
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();
  // The clip on the music channel while it plays or is paused; "" once stopped or ended.
  std::string CurrentMusic() const;
  bool IsMusicPlaying() const;  // false while paused
  bool IsMusicPaused() const;
  void SetMusicVolume(float volume);  // clamped to 0..1
  float MusicVolume() const { return musicVolume_; }
  // Muting keeps the music running and its stored volume.
  void SetMusicMute(bool mute);
  bool MusicMuted() const { return musicMuted_; }

  // Plays the clip once on top of other sounds at volume x the sound volume. Returns the
  // voice id (> 0), or -1 when nothing starts: an unknown clip (warned once per name) or
  // sounds muted.
  int PlaySound(std::string_view name, float volume = 1);
  void StopSound(int voice);  // a finished or unknown voice is ignored
  void StopAllSounds();
  void SetSoundVolume(float volume);  // clamped to 0..1; sounding voices follow
  float SoundVolume() const { return soundVolume_; }
  // Muting silences sounding voices and starts no new ones; the volume is kept.
  void SetSoundMute(bool mute);
  bool SoundMuted() const { return soundMuted_; }
  int ActiveVoices() const;
  bool IsVoicePlaying(int voice) const;

  // Advances virtual time in silent mode (the engine's frame delta); the mixer keeps
  // its own time, so with a device this does nothing.
  void Update(float dt);
  // As an engine system it advances by the engine's frame delta, so headless runs repeat.
  void EndFrame() override;

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;  // null in silent mode
    float seconds = 0;
  };
  struct Voice {
    int id = 0;            // 0: free
    float volume = 1;      // as asked, before the sound volume
    float remaining = 0;   // silent mode: seconds left
  };

  const Clip* FindClip(std::string_view name) const;
  void WarnUnknown(std::string_view name);
  bool SlotBusy(int slot) const;
  int TakeSlot();
  void ApplyMusicVolume();
  void ApplyVoiceVolume(int slot);
  void FreeClips();

  bool device_ = false;
  std::map<std::string, Clip, std::less<>> clips_;
  std::set<std::string, std::less<>> warned_;

  std::string music_;
  bool musicLoop_ = true;
  bool musicPaused_ = false;
  float musicRemaining_ = 0;  // silent mode, unlooped music
  float musicVolume_ = 1;
  bool musicMuted_ = false;

  std::vector<Voice> voices_;  // index = channel; 0 is the music channel
  int nextVoiceId_ = 1;
  float soundVolume_ = 1;
  bool soundMuted_ = false;
};

}  // namespace sw
