/*
 * Checks the audio service against small WAV and Ogg files that the tests write into a temporary
 * folder, and against the game's built clips. The parameterised tests run each case twice, once
 * with SDL's dummy device and once silent, so both modes must give the same results. Each test
 * first writes its clips, then loads the folder, and only then plays by name. Separate tests cover
 * what belongs to one mode: reading Ogg lengths without a decoder, and owning, releasing and
 * reopening the device.
 */
#include "platform/audio/Audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/TestFolder.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Appends the value lowest byte first, as RIFF and Ogg store numbers: 44100 (0xAC44) becomes 44 AC
// 00 00.
void PutU32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(char(v >> (8 * i)));
}
void PutU16(std::string& b, uint16_t v) {
  b.push_back(char(v));
  b.push_back(char(v >> 8));
}

// A 16-bit PCM sine tone, with an extra chunk before the data as some editors write.
void WriteTone(const fs::path& file, double seconds, int rate = 44100, int channels = 1) {
  uint32_t frames = uint32_t(std::lround(seconds * rate));
  std::string data;
  for (uint32_t i = 0; i < frames; ++i) {
    // The peak of 8000 is well inside the 16-bit range. The same sample is written once per
    // channel, so stereo data is interleaved.
    auto s = int16_t(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    for (int c = 0; c < channels; ++c) PutU16(data, uint16_t(s));
  }
  std::string b = "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk, 12 for
  // LIST, 8 for the data header, then the samples. Half a second of mono at 44100 Hz is 22050
  // frames, or 44100 bytes, so the field holds 44148. Changing a chunk means changing this sum.
  PutU32(b, uint32_t(4 + 24 + 12 + 8 + data.size()));
  b += "WAVEfmt ";
  PutU32(b, 16);
  PutU16(b, 1);
  PutU16(b, uint16_t(channels));
  PutU32(b, uint32_t(rate));
  // Bytes per second, then bytes per frame, at two bytes a sample: 22050 Hz stereo gives 88200 and
  // 4.
  PutU32(b, uint32_t(rate * channels * 2));
  PutU16(b, uint16_t(channels * 2));
  PutU16(b, 16);
  // A reader that expects the data right after the format chunk would stumble here; it has to skip
  // chunks by their size.
  b += "LIST";
  PutU32(b, 4);
  b += "INFO";
  b += "data";
  PutU32(b, uint32_t(data.size()));
  b += data;
  std::ofstream(file, std::ios::binary) << b;
}

// The parameter picks the mode: true opens a device, false runs silent.
class AudioTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // Has to happen before a test builds its Audio, because SDL reads the variable when its audio
    // subsystem starts.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real device, even when run by hand
  }

  bool UseDevice() const { return GetParam(); }
  const fs::path& Dir() const { return dir_; }

  // Alpha 0.5 s, Beta 0.25 s (stereo, 22.05 kHz), Long 2 s.
  void WriteClips() const {
    WriteTone(dir_ / "Alpha.wav", 0.5);
    WriteTone(dir_ / "Beta.wav", 0.25, 22050, 2);
    WriteTone(dir_ / "Long.wav", 2.0);
  }

  test::LogCapture log_;

 private:
  // Must stay declared above dir_, which refers to this folder's path and is initialised after it.
  test::TempFolder folder_{"audio"};
  const fs::path& dir_ = folder_.Path();
};

TEST_P(AudioTest, LoadsClipsByNameAndSkipsFilesThatDoNotDecode) {
  WriteClips();
  // The extension and the opening marker look right but no valid chunk follows, so this file is
  // tried and fails with a warning. The text file is passed over without one.
  std::ofstream(Dir() / "Broken.wav", std::ios::binary) << "RIFF....WAVEjunk";
  std::ofstream(Dir() / "notes.txt") << "not a clip";
  fs::create_directories(Dir() / "Sub");
  WriteTone(Dir() / "Sub" / "Nested.wav", 0.1);

  Audio audio(UseDevice());
  EXPECT_EQ(audio.HasDevice(), UseDevice());
  // Three of the files count: the broken one, the text file and the one in the subfolder do not.
  EXPECT_EQ(audio.LoadFolder(Dir()), 3);
  EXPECT_EQ(audio.ClipNames(), (std::vector<std::string>{"Alpha", "Beta", "Long"}));
  EXPECT_NEAR(audio.ClipLength("Alpha"), 0.5f, 0.001f);
  EXPECT_NEAR(audio.ClipLength("Beta"), 0.25f, 0.001f);
  EXPECT_FALSE(audio.HasClip("Broken"));
  EXPECT_FALSE(audio.HasClip("Nested"));
  EXPECT_EQ(audio.ClipLength("Nested"), 0.0f);
  ASSERT_EQ(log_.Warnings().size(), 1u);
  EXPECT_NE(log_.Warnings()[0].find("Broken.wav"), std::string::npos) << log_.Warnings()[0];

  // Loading again replaces a clip of the same name, even while it plays.
  audio.PlayMusic("Alpha");
  // The new length of 1 s instead of 0.5 s is what shows that the clip was replaced and not kept.
  WriteTone(Dir() / "Alpha.wav", 1.0);
  EXPECT_EQ(audio.LoadFolder(Dir()), 3);
  EXPECT_NEAR(audio.ClipLength("Alpha"), 1.0f, 0.001f);
  EXPECT_EQ(audio.ClipNames().size(), 3u);
  EXPECT_EQ(audio.LoadFolder(Dir() / "Missing"), 0);
}

TEST_P(AudioTest, UnknownClipsPlayNothingAndWarnOncePerName) {
  WriteClips();
  Audio audio(UseDevice());
  audio.LoadFolder(Dir());
  ASSERT_TRUE(audio.PlayMusic("Alpha"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(audio.PlaySound("Nope"), -1);
    EXPECT_FALSE(audio.PlayMusic("Nope"));
  }
  EXPECT_EQ(audio.PlaySound("Other"), -1);
  EXPECT_EQ(audio.CurrentMusic(), "Alpha") << "an unknown clip leaves the music playing";
  EXPECT_EQ(audio.ActiveVoices(), 0);
  // Six failed requests for "Nope", as sound and as music, share one warning; "Other" adds the
  // second.
  ASSERT_EQ(log_.Warnings().size(), 2u);
  EXPECT_NE(log_.Warnings()[0].find("Nope"), std::string::npos);
  EXPECT_NE(log_.Warnings()[1].find("Other"), std::string::npos);
}

TEST_P(AudioTest, VolumesAreClampedAndMuteKeepsThem) {
  Audio audio(UseDevice());
  // NaN must be stored as 0. Had it been kept, the comparison below would fail, as NaN is not
  // equal even to itself.
  const struct {
    float in, stored;
  } cases[] = {{0.3f, 0.3f}, {-1, 0}, {2, 1}, {0, 0}, {1, 1}, {NAN, 0}};
  for (const auto& c : cases) {
    audio.SetMusicVolume(c.in);
    audio.SetSoundVolume(c.in);
    EXPECT_EQ(audio.MusicVolume(), c.stored) << c.in;
    EXPECT_EQ(audio.SoundVolume(), c.stored) << c.in;
  }
  audio.SetMusicVolume(0.4f);
  audio.SetSoundVolume(0.6f);
  audio.SetMusicMute(true);
  audio.SetSoundMute(true);
  EXPECT_TRUE(audio.MusicMuted());
  EXPECT_TRUE(audio.SoundMuted());
  EXPECT_EQ(audio.MusicVolume(), 0.4f);
  EXPECT_EQ(audio.SoundVolume(), 0.6f);
  audio.SetMusicMute(false);
  EXPECT_EQ(audio.MusicVolume(), 0.4f);
}

TEST_P(AudioTest, MutedSoundsStartNothingAndMutedMusicKeepsRunning) {
  WriteClips();
  Audio audio(UseDevice());
  audio.LoadFolder(Dir());
  // The 2 s clip outlasts the test, so it cannot end by itself before the checks. Voice ids are
  // positive; -1 means that nothing started.
  int before = audio.PlaySound("Long");
  ASSERT_GT(before, 0);
  audio.PlayMusic("Long");
  audio.SetSoundMute(true);
  audio.SetMusicMute(true);
  EXPECT_EQ(audio.PlaySound("Alpha"), -1);
  EXPECT_TRUE(audio.IsVoicePlaying(before)) << "muting silences a voice, it does not stop it";
  EXPECT_TRUE(audio.IsMusicPlaying());
  // Being muted is no error, so the refused sound leaves no warning.
  EXPECT_TRUE(log_.Warnings().empty());
  audio.SetSoundMute(false);
  EXPECT_GT(audio.PlaySound("Alpha"), 0);
  // The voice from before the mute and the new one make two; music is not counted as a voice.
  EXPECT_EQ(audio.ActiveVoices(), 2);
}

TEST_P(AudioTest, ManyOverlappingSoundsAllStartAndTheOldestGiveWay) {
  WriteClips();
  Audio audio(UseDevice());
  audio.LoadFolder(Dir());
  audio.PlayMusic("Long");
  std::set<int> ids;
  std::vector<int> voices;
  for (int i = 0; i < 100; ++i) {
    // Odd turns play the long clip, so the last sound, number 99, is still running when it is
    // checked.
    int v = audio.PlaySound(i % 2 ? "Long" : "Alpha", 0.5f);
    ASSERT_GT(v, 0) << "sound " << i;
    ids.insert(v);
    voices.push_back(v);
  }
  // An id is not used again when a sound takes over an older one's channel, so a stale id cannot
  // reach the newer sound.
  EXPECT_EQ(ids.size(), 100u);
  // One channel is kept for music, which leaves the rest for sounds.
  EXPECT_EQ(audio.ActiveVoices(), Audio::kChannels - 1);
  EXPECT_FALSE(audio.IsVoicePlaying(voices.front()));
  EXPECT_TRUE(audio.IsVoicePlaying(voices.back()));
  EXPECT_EQ(audio.CurrentMusic(), "Long") << "sounds never take the music channel";

  audio.StopSound(voices.back());
  audio.StopSound(voices.front());  // already gone: ignored
  EXPECT_FALSE(audio.IsVoicePlaying(voices.back()));
  // One less than before: only the last voice was really stopped.
  EXPECT_EQ(audio.ActiveVoices(), Audio::kChannels - 2);
  audio.StopAllSounds();
  EXPECT_EQ(audio.ActiveVoices(), 0);
  EXPECT_TRUE(audio.IsMusicPlaying());
}

TEST_P(AudioTest, MusicPlaysPausesResumesAndStops) {
  WriteClips();
  Audio audio(UseDevice());
  audio.LoadFolder(Dir());
  EXPECT_EQ(audio.CurrentMusic(), "");
  audio.PauseMusic();  // nothing to pause
  EXPECT_FALSE(audio.IsMusicPaused());

  ASSERT_TRUE(audio.PlayMusic("Alpha"));
  EXPECT_EQ(audio.CurrentMusic(), "Alpha");
  EXPECT_TRUE(audio.IsMusicPlaying());
  audio.PauseMusic();
  EXPECT_TRUE(audio.IsMusicPaused());
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_EQ(audio.CurrentMusic(), "Alpha");
  audio.ResumeMusic();
  EXPECT_TRUE(audio.IsMusicPlaying());

  // Paused on purpose, to see that the pause does not carry over to the next track.
  audio.PauseMusic();
  ASSERT_TRUE(audio.PlayMusic("Beta"));
  EXPECT_EQ(audio.CurrentMusic(), "Beta");
  EXPECT_TRUE(audio.IsMusicPlaying()) << "new music starts unpaused";
  audio.StopMusic();
  EXPECT_EQ(audio.CurrentMusic(), "");
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_FALSE(audio.IsMusicPaused());
}

// Silent mode keeps time through Update; the device keeps its own.
TEST_P(AudioTest, VoicesAndUnloopedMusicEndWithTheirClip) {
  WriteTone(Dir() / "Blip.wav", 0.05);
  WriteClips();
  Audio audio(UseDevice());
  audio.LoadFolder(Dir());
  int blip = audio.PlaySound("Blip");
  int alpha = audio.PlaySound("Alpha");
  audio.PlayMusic("Blip", false);
  EXPECT_TRUE(audio.IsVoicePlaying(blip));
  // Lets time pass in either mode: a real wait for the device, a direct step for silent mode.
  auto advance = [&](float seconds) {
    if (UseDevice()) {
      SDL_Delay(Uint32(seconds * 1000));
    } else {
      audio.Update(seconds);
    }
  };
  // The dummy device plays in real time; give it a generous margin.
  for (int i = 0; i < 40 && (audio.IsVoicePlaying(blip) || !audio.CurrentMusic().empty()); ++i) advance(0.025f);
  EXPECT_FALSE(audio.IsVoicePlaying(blip));
  EXPECT_EQ(audio.CurrentMusic(), "");
  // The loop moves in 25 ms steps and leaves soon after the 0.05 s clip ends, so the 0.5 s clip is
  // still playing. One long wait would end both.
  EXPECT_TRUE(audio.IsVoicePlaying(alpha));
  EXPECT_EQ(audio.ActiveVoices(), 1);

  audio.PlayMusic("Blip", true);
  // Four times the clip's length, so without looping the music would have ended.
  advance(0.2f);
  EXPECT_EQ(audio.CurrentMusic(), "Blip") << "looped music does not end";
}

INSTANTIATE_TEST_SUITE_P(Modes, AudioTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Device" : "Silent"; });

// Without a device nothing decodes: an Ogg Vorbis clip's length comes from its pages.
TEST(AudioSilentTest, OggLengthIsReadFromTheLastPage) {
  // Builds one Ogg page holding one packet. The packet length goes into a single segment byte, so
  // it must stay below 255; that value would mean the packet continues in another segment.
  auto page = [](uint8_t type, uint64_t granule, uint32_t sequence, const std::string& packet) {
    std::string b = "OggS";
    b.push_back(0);
    b.push_back(char(type));
    for (int i = 0; i < 8; ++i) b.push_back(char(granule >> (8 * i)));
    PutU32(b, 1);
    PutU32(b, sequence);
    PutU32(b, 0);  // checksum, not checked without a decoder
    b.push_back(1);
    b.push_back(char(packet.size()));
    return b + packet;
  };
  std::string id = "\x01vorbis";
  PutU32(id, 0);
  id.push_back(1);
  PutU32(id, 44100);
  id += std::string(12, '\0') + "\xb8\x01";
  test::TempFolder folder("audio");
  const fs::path& dir = folder.Path();
  // The last page's granule position is the total sample count: 66150 / 44100 Hz = 1.5 s. Type 2
  // marks the first page of the stream and 4 the last.
  std::ofstream(dir / "Theme.ogg", std::ios::binary) << page(2, 0, 0, id) + page(4, 66150, 1, std::string(1, '\0'));
  // It has the page marker but no complete header, so it must not become a clip.
  std::ofstream(dir / "Fake.ogg", std::ios::binary) << "OggS but nothing more";

  Audio audio(false);
  EXPECT_EQ(audio.LoadFolder(dir), 1);
  EXPECT_NEAR(audio.ClipLength("Theme"), 1.5f, 1e-4f);
  EXPECT_FALSE(audio.HasClip("Fake"));
}

TEST(AudioDeviceTest, TheDummyDriverOpensAndOnlyOneServiceOwnsTheDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Audio first(true);
  ASSERT_TRUE(first.HasDevice());
  {
    // The inner scope destroys the second service while the first still lives; the check after it
    // shows that the first keeps its device.
    Audio second(true);
    EXPECT_FALSE(second.HasDevice());
  }
  EXPECT_TRUE(first.HasDevice());
}

TEST(AudioDeviceTest, TheDeviceReopensAfterTheServiceCloses) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The second round can open the device only if the first service gave it up when it was
  // destroyed.
  for (int i = 0; i < 2; ++i) {
    Audio audio(true);
    EXPECT_TRUE(audio.HasDevice()) << "round " << i;
  }
}

// Every recipe in content/audio is built into a clip that decodes, at a sensible length.
TEST(AudioShippedClipsTest, EveryRecipeBuildsAClipThatLoads) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::vector<std::string> recipes;
  for (const auto& entry : fs::directory_iterator(fs::path(SPINWARD_SOURCE_DIR) / "content" / "audio")) {
    if (entry.path().extension() == ".json") recipes.push_back(entry.path().stem().string());
  }
  ASSERT_FALSE(recipes.empty());
  Audio audio(true);
  // Equal counts also catch a clip in the folder that has no recipe.
  EXPECT_EQ(audio.LoadFolder(fs::path(SPINWARD_RESOURCES_DIR) / "Audio"), int(recipes.size()));
  for (const std::string& name : recipes) {
    ASSERT_TRUE(audio.HasClip(name)) << name;
    float length = audio.ClipLength(name);
    // Names starting with BGM_ must last 8 to 20 s, the others 0.05 to 1.5 s.
    if (name.starts_with("BGM_")) {
      EXPECT_TRUE(length >= 8 && length <= 20) << name << " lasts " << length;
    } else {
      EXPECT_TRUE(length >= 0.05f && length <= 1.5f) << name << " lasts " << length;
    }
  }
}

}  // namespace
}  // namespace sw
