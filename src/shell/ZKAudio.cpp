/*
 * Plays music and sounds through the engine's audio system, restricted to the clip names gathered
 * by InitData. The calls reach the system through AudioSource(), which gives null until InitData
 * has run, and then do nothing. The chosen music clip is remembered apart from whether it sounds,
 * so it can be stopped and started again later.
 */
#include "shell/ZKAudio.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/audio/Audio.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

SW_REGISTER_COMPONENT(ZKAudio);

void ZKAudio::OnSingletonDestroy() {
  // Another instance being destroyed must not clear the pointer to the live one.
  if (_existing == this) _existing = nullptr;
}

sw::Audio* ZKAudio::AudioSource() const {
  if (!_isInit) return nullptr;
  sw::Engine* engine = sw::Engine::TryGet();
  return engine ? engine->GetSystem<sw::Audio>() : nullptr;
}

void ZKAudio::InitData(std::string_view _clip_path) {
  if (_isInit) return;
  sw::Engine& engine = sw::Engine::Get();
  sw::Audio* audio = engine.GetSystem<sw::Audio>();
  if (!audio) {
    // Engines without audio (tools, some tests) get a silent one, so the game behaves alike.
    audio = &engine.AddSystem<sw::Audio>(false);
  }
  namespace fs = std::filesystem;
  fs::path folder = engine.GetResources().Root() / std::string(_clip_path);
  std::set<std::string, std::less<>> names;
  std::error_code ec;
  // The error_code forms report a missing or unreadable folder through ec instead of throwing; the
  // loop then ends with the names found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() == ".wav" || p.extension() == ".ogg") names.insert(p.stem().string());
  }
  if (ec) sw::Log::Warning("audio: no clip folder " + folder.string());
  // The app may have loaded the folder already; load it only when some clip is missing.
  bool missing = false;
  for (const std::string& n : names) missing = missing || !audio->HasClip(n);
  if (missing) audio->LoadFolder(folder);
  // Only names the audio system really holds become known, so a file that failed to load is
  // treated like an unknown clip.
  for (const std::string& n : names) {
    if (audio->HasClip(n)) _dic_clips.insert(n);
  }
  // Set even when the folder was missing: the player then works with no known clips, and later
  // InitData calls return at once.
  _isInit = true;
}

void ZKAudio::SetSwitches(std::function<bool()> isSoundOn, std::function<bool()> isBgmOn) {
  _isSoundOn = std::move(isSoundOn);
  _isBgmOn = std::move(isBgmOn);
}

void ZKAudio::PlayBgm(std::string_view _clip_name, bool _is_replace) {
  sw::Audio* audio = AudioSource();
  if (!audio) return;
  // While "a" plays, asking for "a" without replace changes nothing; with replace it is stopped
  // here and starts over below.
  if (HasClip(_clip_name) && (_is_replace || _bgmClip.empty() || _bgmClip != _clip_name)) {
    audio->StopMusic();
    _bgmClip = std::string(_clip_name);
  }
  // With music switched off the clip has still been chosen, so a later PlayBgm() can start it.
  bool bgmOn = !_isBgmOn || _isBgmOn();
  if (bgmOn && !audio->IsMusicPlaying()) StartChannel(*audio);
}

void ZKAudio::PlayBgm() {
  if (sw::Audio* audio = AudioSource()) StartChannel(*audio);
}

// The trace line is written only after PlayMusic reports success.
void ZKAudio::StartChannel(sw::Audio& audio) {
  if (_bgmClip.empty() || !audio.PlayMusic(_bgmClip, true)) return;
  sw::Engine::Get().GetTrace().Write("music", {{"clip", _bgmClip}});
}

void ZKAudio::StopBgm() {
  if (sw::Audio* audio = AudioSource()) audio->StopMusic();
}

bool ZKAudio::IsBgmPlaying() const {
  sw::Audio* audio = AudioSource();
  return audio && audio->IsMusicPlaying();
}

void ZKAudio::PlaySound(std::string_view _clip_name, float volume) {
  sw::Audio* audio = AudioSource();
  if (!audio) return;
  if (_isSoundOn && !_isSoundOn()) return;
  if (!HasClip(_clip_name)) return;
  audio->PlaySound(_clip_name, volume);
}

void ZKAudio::SetVolume(float _v) {
  if (sw::Audio* audio = AudioSource()) audio->SetMusicVolume(_v);
}

void ZKAudio::SetMute(bool _is_mute) {
  if (sw::Audio* audio = AudioSource()) audio->SetMusicMute(_is_mute);
}
