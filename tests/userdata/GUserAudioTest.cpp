/*
 * Drives the audio settings unit and checks the result on three levels: the unit's own settings,
 * the player behind it and the engine's channels. Most tests start the whole hub with clips
 * present, since the unit needs a live player to pass requests on to. Which clip is current can be
 * asked of the engine, but restarts of the same clip can't, so these are counted from the engine's
 * trace file. Two tests cover a player that was not set up by the hub and a player that has been
 * destroyed.
 */
#include <nlohmann/json.hpp>
// The audio settings unit over the audio player and the engine's (silent) audio.
#include "UserDataFixture.h"
#include "platform/audio/Audio.h"
#include "shell/ZKAudio.h"

namespace udtest {
namespace {

using GTable::AudioID;

class GUserAudioTest : public UserDataFixture {
 protected:
  // The clips flag has to be set before Launch, and the trace opened before the hub starts, so
  // that no start of the music is missed.
  GUserAudio& StartAudio() {
    withClips_ = true;
    Launch();
    engine_->GetTrace().Open((dir_ / "trace.jsonl").string());
    GUserAudio& audio = Start_().DAudio();
    return audio;
  }
  // The hub starts over several frames; after 60 the wait ends even if it is not ready, and the
  // test's own checks then fail.
  GUserData& Start_() {
    GUserData& hub = *GUserData::Instance();
    for (int i = 0; i < 60 && !hub.IsInit(); ++i) engine_->RunFrames(1);
    return hub;
  }
  sw::Audio& Engine() { return *engine_->GetSystem<sw::Audio>(); }
  // The clips the music channel was started with, in order.
  std::vector<std::string> MusicStarts() {
    // Closing the trace completes the file before it is read, so this belongs at the end of a
    // test: later starts are not recorded.
    engine_->GetTrace().Close();
    std::vector<std::string> clips;
    std::ifstream in(dir_ / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      if (j["kind"] == "music") clips.push_back(j["clip"]);
    }
    return clips;
  }
};

TEST_F(GUserAudioTest, AskingForTheMusicThatPlaysLeavesItRunningUnlessReplaced) {
  GUserAudio& audio = StartAudio();
  ASSERT_TRUE(ZKAudio::Instance()->IsInit());
  audio.PlayBgm(AudioID::BGM_MAIN, false);
  engine_->RunFrames(5);
  audio.PlayBgm(AudioID::BGM_MAIN, false);
  EXPECT_TRUE(ZKAudio::Instance()->IsBgmPlaying());
  // With replacing asked for, the clip that already plays starts again, which is the second
  // BGM_MAIN in the list below. The None request further down adds no entry and leaves BGM_MAP1
  // running, although it also asks to replace.
  audio.PlayBgm(AudioID::BGM_MAIN, true);
  audio.PlayBgm(AudioID::BGM_MAP1, false);
  audio.PlayBgm(AudioID::None, true);
  EXPECT_EQ(Engine().CurrentMusic(), "BGM_MAP1");
  EXPECT_EQ(MusicStarts(), (std::vector<std::string>{"BGM_MAIN", "BGM_MAIN", "BGM_MAP1"}));
}

TEST_F(GUserAudioTest, MusicSwitchedOffStillTakesTheNewClipAndStartsItWhenSwitchedOn) {
  GUserAudio& audio = StartAudio();
  audio.PlayBgm(AudioID::BGM_MAIN, true);
  audio.BgmStateChange();
  EXPECT_FALSE(audio.IsBgmOn());
  EXPECT_FALSE(Engine().IsMusicPlaying());
  // The new clip is only remembered while the switch is off; switching on below must start this
  // one, not BGM_MAIN.
  audio.PlayBgm(AudioID::BGM_BOSS, false);
  EXPECT_FALSE(Engine().IsMusicPlaying());
  EXPECT_EQ(ZKAudio::Instance()->BgmClip(), "BGM_BOSS");
  audio.BgmStateChange();
  EXPECT_EQ(Engine().CurrentMusic(), "BGM_BOSS");
  EXPECT_TRUE(audio.IsSave);
}

TEST_F(GUserAudioTest, SoundsOverlapFollowTheirSwitchAndSkipNone) {
  GUserAudio& audio = StartAudio();
  audio.PlayBgm(AudioID::BGM_MAIN, true);
  audio.PlaySound(AudioID::Hit1);
  audio.PlaySound(AudioID::Hit2);
  audio.PlaySound(AudioID::None);
  EXPECT_EQ(Engine().ActiveVoices(), 2);
  // Clears the two voices, so the count of 0 below depends on the switch alone.
  Engine().StopAllSounds();

  audio.SoundStateChange();
  audio.PlaySound(AudioID::Hit1);
  EXPECT_EQ(Engine().ActiveVoices(), 0);
  EXPECT_TRUE(Engine().IsMusicPlaying()) << "music is unaffected";
}

TEST_F(GUserAudioTest, VolumesApplyToTheChannels) {
  GUserAudio& audio = StartAudio();
  audio.SetMusicVolume(0.3f);
  EXPECT_FLOAT_EQ(Engine().MusicVolume(), 0.3f);
  audio.SetSoundVolume(0.5f);
  EXPECT_FLOAT_EQ(audio.SoundVolume(), 0.5f);
  EXPECT_TRUE(audio.IsSave);
  ZKAudio::Instance()->SetMute(true);
  EXPECT_TRUE(Engine().MusicMuted());
}

TEST_F(GUserAudioTest, APlayerWithoutChannelsDoesNothing) {
  // Launch alone brings up the engine without the hub, so nobody has given the player its channels
  // yet.
  Launch();
  ZKAudio& player = *ZKAudio::Instance();
  player.PlayBgm("BGM_MAIN", true);
  player.PlaySound("Hit1", 1);
  player.SetVolume(0.2f);
  EXPECT_FALSE(player.IsBgmPlaying());
  EXPECT_EQ(player.AudioSource(), nullptr);
}

TEST_F(GUserAudioTest, OnceThePlayerIsGoneSoundStaysSilentAndSettingsStillChange) {
  GUserAudio& audio = StartAudio();
  audio.PlayBgm(AudioID::BGM_MAIN, true);
  engine_->Destroy(&ZKAudio::Instance()->Object());
  // The destroyed object is gone only after a frame has run.
  engine_->RunFrames(1);
  ASSERT_EQ(ZKAudio::Instance(), nullptr);
  audio.PlaySound(AudioID::Hit1);
  audio.PlayBgm(AudioID::BGM_MAP1, true);
  audio.SetMusicVolume(0.4f);
  // Two changes bring the switch back to on, and both must work without a player.
  audio.BgmStateChange();
  audio.BgmStateChange();
  EXPECT_EQ(Engine().ActiveVoices(), 0);
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.4f);
  EXPECT_TRUE(audio.IsBgmOn());
  EXPECT_TRUE(audio.IsSave);
}

}  // namespace
}  // namespace udtest
