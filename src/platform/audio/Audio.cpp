/*
 * Loads a folder of clips and plays one piece of music on channel 0 and sounds on the channels
 * above it. With a device SDL_mixer plays them and is asked what still sounds; without one the
 * same bookkeeping goes on silently, with Update counting the remaining seconds down. PlaySound
 * returns a voice id stored in its slot, and StopSound and IsVoicePlaying search the slots for it,
 * so an id whose slot has been reused matches nothing. Volumes are kept apart from the mute flags,
 * so unmuting restores them.
 */
#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cctype>
#include <cstring>
#include <fstream>
#include <optional>

#include "platform/scene/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace sw {

namespace {

namespace fs = std::filesystem;

// SDL_mixer has one output for the whole process, so one Audio owns it at a time and others run
// silent.
bool gDeviceTaken = false;

// Builds the value from little-endian bytes, whatever the host's byte order or the pointer's
// alignment: 0x44 0xAC 0 0 gives 44100.
uint32_t ReadU32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadU16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

std::optional<std::vector<unsigned char>> ReadFile(const fs::path& file) {
  // Opened at its end, so that tellg gives the size before the read starts over from the
  // beginning.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  std::streamsize size = in.tellg();
  if (size < 0) return std::nullopt;
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

// Seconds of a RIFF/WAVE file from its fmt and data chunks, without decoding.
std::optional<float> WavSeconds(const std::vector<unsigned char>& b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  uint32_t bytesPerSecond = 0;
  size_t at = 12;
  // Each chunk starts with a four-byte name and a four-byte size; unknown ones are skipped.
  while (at + 8 <= b.size()) {
    const unsigned char* chunk = b.data() + at;
    uint32_t size = ReadU32(chunk + 4);
    size_t body = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The 16 bytes read below must be both declared by the chunk and present in the file.
      if (size < 16 || body + 16 > b.size()) return std::nullopt;
      uint16_t channels = ReadU16(b.data() + body + 2);
      uint32_t rate = ReadU32(b.data() + body + 4);
      bytesPerSecond = ReadU32(b.data() + body + 8);
      if (channels == 0 || rate == 0 || bytesPerSecond == 0) return std::nullopt;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (bytesPerSecond == 0) return std::nullopt;  // fmt must come first
      size_t available = b.size() - body;
      // A declared size beyond the end of the file counts only for the bytes that are there. At
      // 44100 Hz, stereo, 16 bits, 176400 bytes make 1 second.
      return float(double(std::min<size_t>(size, available)) / bytesPerSecond);
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

// Seconds of an Ogg Vorbis file: the last page's granule position over the sample rate.
std::optional<float> OggSeconds(const std::vector<unsigned char>& b) {
  constexpr size_t kPageHeader = 27;
  if (b.size() < kPageHeader + 1 || std::memcmp(b.data(), "OggS", 4) != 0) return std::nullopt;
  // Byte 26 holds the number of entries in the segment table after the header; with one entry the
  // first packet starts at byte 28.
  size_t packet = kPageHeader + b[26];
  if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(b.data() + packet + 1, "vorbis", 6) != 0) {
    return std::nullopt;
  }
  // The rate follows the type byte, the six letters, a four-byte version and the channel count,
  // hence offset 12.
  uint32_t rate = ReadU32(b.data() + packet + 12);
  if (rate == 0) return std::nullopt;
  // Searches backward from a point where a whole page header still fits, so the granule bytes read
  // below lie inside the file.
  for (size_t at = b.size() - kPageHeader; at-- > 0;) {
    if (std::memcmp(b.data() + at, "OggS", 4) != 0) continue;
    uint64_t granule = 0;
    // The position is little-endian, so it is put together from its highest byte down. At 44100 Hz
    // a position of 88200 means 2 seconds.
    for (int i = 7; i >= 0; --i) granule = granule << 8 | b[at + 6 + i];
    return float(double(granule) / rate);
  }
  return std::nullopt;
}

std::string LowerExtension(const fs::path& file) {
  std::string ext = file.extension().string();
  // tolower is undefined for negative values, so the characters pass through as unsigned.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext;
}

bool IsClipFile(const fs::path& file) {
  std::string ext = LowerExtension(file);
  return ext == ".wav" || ext == ".ogg";
}

float CleanVolume(float v) { return Clamp01(Finite(v)); }
// Maps 0 to 1 onto the mixer's range: 0.5 becomes 64 of 128.
int MixerVolume(float v) { return int(std::lround(CleanVolume(v) * MIX_MAX_VOLUME)); }

}  // namespace

Audio::Audio(bool useDevice) : voices_(kChannels) {
  std::string reason = "no device asked for";
  if (useDevice) {
    if (gDeviceTaken) {
      reason = "another audio service owns the device";
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      reason = SDL_GetError();
    } else {
      Mix_Init(MIX_INIT_OGG);  // without it .ogg files fail to load, each with a warning
      if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        // A failed step undoes the ones before it, which leaves device_ false and the service
        // silent; the reason goes to the log below.
        reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      } else {
        device_ = true;
        gDeviceTaken = true;
        Mix_AllocateChannels(kChannels);
        Mix_ReserveChannels(1);  // channel 0 is never picked for a sound
      }
    }
  }
  if (device_) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("audio: device open (" + std::string(driver ? driver : "?") + ", " + std::to_string(freq) +
              " Hz, " + std::to_string(channels) + " ch, " + std::to_string(kChannels) + " mixing channels)");
  } else {
    Log::Info("audio: silent (" + reason + ")");
  }
  ApplyMusicVolume();
}

Audio::~Audio() {
  if (!device_) return;
  // Playback stops before the clips it reads are freed, and the clips go before the mixer closes.
  // The device is marked free last, once it really is.
  Mix_HaltChannel(-1);
  FreeClips();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gDeviceTaken = false;
}

void Audio::FreeClips() {
  for (auto& [name, clip] : clips_) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
  }
  clips_.clear();
}

int Audio::LoadFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    Log::Warning("audio: no clip folder " + folder.string());
    return 0;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && IsClipFile(entry.path())) files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the result repeatable when two files share a
  // stem. Of a.ogg and a.wav the later one, a.wav, is kept, though both are counted as loaded.
  std::sort(files.begin(), files.end());

  int loaded = 0;
  for (const fs::path& file : files) {
    Clip clip;
    if (device_) {
      clip.chunk = Mix_LoadWAV(file.string().c_str());
      if (!clip.chunk) {
        Log::Warning("audio: cannot decode " + file.string() + ": " + Mix_GetError());
        continue;
      }
      int freq = 0, channels = 0;
      Uint16 format = 0;
      Mix_QuerySpec(&freq, &format, &channels);
      // The mixer converts a clip to the output format on loading, so its length follows from the
      // output's byte rate: 352800 bytes at 44100 Hz, stereo, 16 bits last 2 seconds.
      double bytesPerSecond = double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
      clip.seconds = bytesPerSecond > 0 ? float(clip.chunk->alen / bytesPerSecond) : 0.0f;
    } else {
      auto bytes = ReadFile(file);
      std::optional<float> seconds;
      // Nothing will be heard without a device, so only the length is read, from the file's
      // headers.
      if (bytes) seconds = LowerExtension(file) == ".ogg" ? OggSeconds(*bytes) : WavSeconds(*bytes);
      if (!seconds) {
        Log::Warning("audio: cannot decode " + file.string() + ": not a readable clip");
        continue;
      }
      clip.seconds = *seconds;
    }
    std::string name = file.stem().string();
    auto it = clips_.find(name);
    if (it != clips_.end()) {
      // Music playing from the clip about to be replaced is stopped first, which also clears its
      // name.
      if (name == music_) StopMusic();
      if (it->second.chunk) Mix_FreeChunk(it->second.chunk);  // halts its channels first
      it->second = clip;
    } else {
      clips_.emplace(std::move(name), clip);
    }
    ++loaded;
  }
  return loaded;
}

const Audio::Clip* Audio::FindClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

bool Audio::HasClip(std::string_view name) const { return FindClip(name) != nullptr; }

float Audio::ClipLength(std::string_view name) const {
  const Clip* clip = FindClip(name);
  return clip ? clip->seconds : 0.0f;
}

std::vector<std::string> Audio::ClipNames() const {
  std::vector<std::string> names;
  names.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

void Audio::WarnUnknown(std::string_view name) {
  // The insertion succeeds only the first time, so each missing name is logged once.
  if (warned_.insert(std::string(name)).second) Log::Warning("audio: no clip named \"" + std::string(name) + "\"");
}

bool Audio::PlayMusic(std::string_view name, bool loop) {
  const Clip* clip = FindClip(name);
  // Checked before StopMusic, so an unknown name leaves the current music playing.
  if (!clip) {
    WarnUnknown(name);
    return false;
  }
  StopMusic();
  music_ = std::string(name);
  musicLoop_ = loop;
  musicPaused_ = false;
  musicRemaining_ = clip->seconds;
  if (device_) {
    ApplyMusicVolume();
    if (Mix_PlayChannel(0, clip->chunk, loop ? -1 : 0) < 0) {
      Log::Warning("audio: cannot play music \"" + music_ + "\": " + Mix_GetError());
      // Forgets the name again, so the failed track isn't reported as current.
      music_.clear();
      return false;
    }
  }
  return true;
}

void Audio::StopMusic() {
  if (device_) Mix_HaltChannel(0);
  music_.clear();
  musicPaused_ = false;
}

void Audio::PauseMusic() {
  // Music that has already run out can't be paused.
  if (CurrentMusic().empty()) return;
  musicPaused_ = true;
  if (device_) Mix_Pause(0);
}

void Audio::ResumeMusic() {
  if (!musicPaused_) return;
  musicPaused_ = false;
  if (device_) Mix_Resume(0);
}

std::string Audio::CurrentMusic() const {
  if (music_.empty()) return {};
  // Mix_Playing also counts a paused channel, so paused music stays current. In silent mode its
  // remaining time stands still while paused, with the same effect.
  bool sounding = device_ ? Mix_Playing(0) != 0 : (musicLoop_ || musicRemaining_ > 0);
  return sounding ? music_ : std::string();
}

bool Audio::IsMusicPlaying() const { return !musicPaused_ && !CurrentMusic().empty(); }
bool Audio::IsMusicPaused() const { return musicPaused_ && !CurrentMusic().empty(); }

void Audio::SetMusicVolume(float volume) {
  musicVolume_ = CleanVolume(volume);
  ApplyMusicVolume();
}

void Audio::SetMusicMute(bool mute) {
  musicMuted_ = mute;
  ApplyMusicVolume();
}

void Audio::ApplyMusicVolume() {
  if (device_) Mix_Volume(0, musicMuted_ ? 0 : MixerVolume(musicVolume_));
}

bool Audio::SlotBusy(int slot) const {
  const Voice& v = voices_[size_t(slot)];
  // Id 0 marks an unused slot. A finished sound keeps its id, so the mixer or the remaining time
  // decides whether its slot is free.
  if (v.id == 0) return false;
  return device_ ? Mix_Playing(slot) != 0 : v.remaining > 0;
}

int Audio::TakeSlot() {
  int oldest = 1;
  for (int slot = 1; slot < kChannels; ++slot) {
    if (!SlotBusy(slot)) return slot;
    // Ids grow with each sound, so the smallest belongs to the one started first. If all slots are
    // busy and slots 1 to 3 hold 9, 7 and 8, the lowest of them all, slot 2 gives way.
    if (voices_[size_t(slot)].id < voices_[size_t(oldest)].id) oldest = slot;
  }
  if (device_) Mix_HaltChannel(oldest);
  return oldest;
}

void Audio::ApplyVoiceVolume(int slot) {
  if (!device_) return;
  // The sound's own volume is scaled by the shared one: 0.5 times 0.5 is 0.25, or 32 of 128.
  float v = soundMuted_ ? 0.0f : voices_[size_t(slot)].volume * soundVolume_;
  Mix_Volume(slot, MixerVolume(v));
}

int Audio::PlaySound(std::string_view name, float volume) {
  const Clip* clip = FindClip(name);
  if (!clip) {
    WarnUnknown(name);
    return -1;
  }
  // A sound asked for while muted isn't started at all, whereas those already running go on
  // silently and return on unmuting.
  if (soundMuted_) return -1;
  int slot = TakeSlot();
  Voice& voice = voices_[size_t(slot)];
  voice.id = nextVoiceId_++;
  voice.volume = CleanVolume(volume);
  voice.remaining = clip->seconds;
  if (device_) {
    // The volume is set while the channel is idle, so no buffer mixes at a stale one.
    ApplyVoiceVolume(slot);
    if (Mix_PlayChannel(slot, clip->chunk, 0) < 0) {
      Log::Warning("audio: cannot play \"" + std::string(name) + "\": " + Mix_GetError());
      // Gives the slot back, as no sound started in it.
      voice.id = 0;
      return -1;
    }
  }
  return voice.id;
}

void Audio::StopSound(int voice) {
  // Turns away the -1 of a failed PlaySound, and 0, which would match an unused slot.
  if (voice <= 0) return;
  for (int slot = 1; slot < kChannels; ++slot) {
    if (voices_[size_t(slot)].id != voice) continue;
    if (device_) Mix_HaltChannel(slot);
    voices_[size_t(slot)] = Voice{};
    return;
  }
}

void Audio::StopAllSounds() {
  // Starts at 1 to leave the music on channel 0 alone.
  for (int slot = 1; slot < kChannels; ++slot) {
    if (device_ && voices_[size_t(slot)].id != 0) Mix_HaltChannel(slot);
    voices_[size_t(slot)] = Voice{};
  }
}

void Audio::SetSoundVolume(float volume) {
  soundVolume_ = CleanVolume(volume);
  for (int slot = 1; slot < kChannels; ++slot) {
    // Idle slots can be passed over, because PlaySound sets the volume whenever it takes one.
    if (SlotBusy(slot)) ApplyVoiceVolume(slot);
  }
}

void Audio::SetSoundMute(bool mute) {
  soundMuted_ = mute;
  for (int slot = 1; slot < kChannels; ++slot) {
    if (SlotBusy(slot)) ApplyVoiceVolume(slot);
  }
}

int Audio::ActiveVoices() const {
  int count = 0;
  for (int slot = 1; slot < kChannels; ++slot) count += SlotBusy(slot) ? 1 : 0;
  return count;
}

bool Audio::IsVoicePlaying(int voice) const {
  if (voice <= 0) return false;
  for (int slot = 1; slot < kChannels; ++slot) {
    if (voices_[size_t(slot)].id == voice) return SlotBusy(slot);
  }
  return false;
}

void Audio::Update(float dt) {
  // With a device the mixer keeps time itself. The negated test also turns away a NaN step.
  if (device_ || !(dt > 0)) return;
  for (int slot = 1; slot < kChannels; ++slot) {
    Voice& v = voices_[size_t(slot)];
    // A 1 second clip with steps of 0.4 goes to 0.6, 0.2 and -0.2, and its slot is free after the
    // third.
    if (v.id != 0) v.remaining -= dt;
  }
  if (!music_.empty() && !musicLoop_ && !musicPaused_) musicRemaining_ -= dt;
}

void Audio::EndFrame() {
  // With no engine there is no clock, and silent playback stands still.
  if (Engine* engine = Engine::TryGet()) Update(engine->GetClock().deltaTime);
}

}  // namespace sw
