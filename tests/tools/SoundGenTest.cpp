// The sound synthesiser, driven as the build drives it: recipe files in, WAV files out.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Holds what ReadWav takes from a file. The zeros remain when reading fails, so checks of the
// format then fail too.
struct Wav {
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::vector<int16_t> samples;
};

// Reads the canonical 44-byte header the tool writes; false when it is not that.
bool ReadWav(const fs::path& file, Wav& wav) {
  // A file that cannot be opened gives no bytes and is turned down by the size check below.
  std::ifstream in(file, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), {});
  // The size is tested first, so the comparisons cannot read past the end. "WAVEfmt " checks two
  // neighbouring tags at once, at bytes 8 and 12.
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVEfmt ", 8) ||
      std::memcmp(b.data() + 36, "data", 4)) {
    return false;
  }
  // Copies the bytes because the position may not be aligned for a direct read. The bytes are
  // taken in host order, which matches WAV on little-endian machines.
  auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
  };
  auto u16 = [&](size_t at) {
    uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
  };
  // The first size leaves out the 8 bytes before its content, the second the 44-byte header. For
  // 11025 samples the data is 22050 bytes, the file 22094 and the first size 22086. A file that is
  // cut short or has something after the data fails here.
  if (u32(4) != b.size() - 8 || u32(40) != b.size() - 44) return false;
  wav.format = u16(20);
  wav.channels = u16(22);
  wav.rate = u32(24);
  wav.bits = u16(34);
  wav.samples.resize((b.size() - 44) / 2);
  std::memcpy(wav.samples.data(), b.data() + 44, wav.samples.size() * 2);
  return true;
}

// Works in int, so -32768 gives 32768, which an int16_t could not hold. No samples give 0.
int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
  return peak;
}

using sw::test::ToolRun;

class SoundGenTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_ / "in"); }

  fs::path Out() const { return dir_ / "out"; }

  // The name also decides the name of the WAV: Generate looks for name.wav in the output folder.
  fs::path WriteRecipe(const std::string& name, const std::string& text) const {
    fs::path p = dir_ / "in" / (name + ".json");
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }

  // args is added as it stands, so callers quote their own paths and can pass flags as well.
  ToolRun Run(const std::string& args) const {
    fs::path tool = fs::path(SPINWARD_EXE).parent_path() / "soundgen";
    EXPECT_TRUE(fs::exists(tool)) << "synthesiser not built at " << tool;
    return sw::test::RunShell("'" + tool.string() + "' --output '" + Out().string() + "' " + args);
  }

  // Uses EXPECT because ASSERT needs a function that returns nothing. After a failure the test
  // goes on with whatever was read, perhaps no samples, so callers that index into them assert the
  // size first.
  Wav Generate(const std::string& name, const std::string& recipe) const {
    ToolRun run = Run("'" + WriteRecipe(name, recipe).string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Wav wav;
    EXPECT_TRUE(ReadWav(Out() / (name + ".wav"), wav)) << "no valid WAV for " << name;
    return wav;
  }

 private:
  // Declared before dir_, which is a reference to its path.
  sw::test::TempFolder folder_{"soundgen"};
  const fs::path& dir_ = folder_.Path();
};

TEST_F(SoundGenTest, SoundRecipeBecomesPcmWavOfItsDuration) {
  Wav wav = Generate("Zap", R"({
    "type": "sound", "duration": 0.25, "peak": 0.5,
    // comments are allowed in recipes
    "voices": [
      {"wave": "square", "freq": [[0, 900], [0.2, 200]], "adsr": [0.001, 0.05, 0.5, 0.05]},
      {"wave": "noise", "start": 0.1, "length": 0.05, "highpass": 3000, "gain": 0.3}
    ]})");
  EXPECT_EQ(wav.format, 1);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.rate, 44100u);
  EXPECT_EQ(wav.bits, 16);
  // 0.25 s at 44100 samples a second.
  EXPECT_EQ(wav.samples.size(), 11025u);
  // Half of full scale is 16383.5; the margin of 2 leaves room for rounding.
  EXPECT_NEAR(Peak(wav.samples), 0.5 * 32767, 2);
  EXPECT_EQ(wav.samples.front(), 0);
  EXPECT_EQ(wav.samples.back(), 0) << "a sound must not stop on a click";
}

TEST_F(SoundGenTest, NotesSoundAtTheirPitch) {
  // One held A4 on a sine: 440 Hz, so 880 zero crossings a second.
  Wav wav = Generate("Tone", R"({
    "type": "music", "tempo": 60, "stepsPerBeat": 1,
    "instruments": {"flute": {"wave": "sine", "adsr": [0.01, 0, 1, 0.01]}},
    "patterns": {"A": {"flute": "A4 - - -"}},
    "order": ["A"]})");
  // At 60 beats a minute and one step a beat, a step lasts a second, so the four steps make 4 s.
  ASSERT_EQ(wav.samples.size(), 4u * 44100);
  int crossings = 0;
  // Counts over the middle two seconds, away from the attack and release at the ends.
  for (size_t i = 44100; i < 3 * 44100; ++i) {
    // A crossing is a change of sign between neighbouring samples. Two seconds of 440 Hz have
    // about 1760 of them, and halving that gives the 880 a second compared below.
    crossings += (wav.samples[i - 1] < 0) != (wav.samples[i] < 0) ? 1 : 0;
  }
  EXPECT_NEAR(crossings / 2.0, 880, 4);
}

TEST_F(SoundGenTest, MusicLoopPlayedRoundSoundsLikeTheLongerPiece) {
  // 120 bpm, 4 steps a beat: 32 steps are 4 s. The held note across the end, the long
  // release and the echo ring on into the start, so the loop played twice matches the
  // same patterns written out twice.
  auto recipe = [](const std::string& order) {
    // The two pieces share all but the order, so a difference between them can come from nothing
    // else in the recipe.
    return R"({
    "type": "music", "tempo": 120, "stepsPerBeat": 4, "peak": 0.8,
    "echo": {"time": 0.375, "feedback": 0.4, "mix": 0.3},
    "instruments": {
      "lead": {"wave": "sine", "adsr": [0.01, 0.1, 0.7, 0.6]},
      "kick": {"wave": "sine", "freq": [[0, 150], [0.06, 50]], "adsr": [0.001, 0.15, 0, 0.04], "send": 0}
    },
    "patterns": {
      "A": {"lead": "- - . . C4 - E4 - G4 - - - . . C5 -", "kick": "x . . . x . . . x . . . x . . ."},
      "B": {"lead": "A4 - - - F4 - - - D4 - - - G4 - - -", "kick": "x . . . x . . . x . x . x . x ."}
    },
    "order": )" + order + "}";
  };
  Wav once = Generate("Once", recipe(R"(["A", "B"])"));
  Wav twice = Generate("Twice", recipe(R"(["A", "B", "A", "B"])"));
  const size_t loop = 4 * 44100;
  ASSERT_EQ(once.samples.size(), loop);
  ASSERT_EQ(twice.samples.size(), 2 * loop);
  int largestDifference = 0;
  for (size_t i = 0; i < loop; ++i) {
    // Compares the loop with the second pass of the longer piece, not the first: by then the held
    // note, release and echo of the first pass are ringing into it, as they must at the start of a
    // loop.
    largestDifference = std::max(largestDifference, std::abs(once.samples[i] - twice.samples[loop + i]));
  }
  EXPECT_LE(largestDifference, 2);
  // B ends on a held G4 and A opens with two more held steps, 0.25 s at this tempo. A silent start
  // would mean that nothing crosses the seam and the comparison above proves little.
  EXPECT_GT(std::abs(int(once.samples.front())), 100) << "the held note should still sound at the start";
}

TEST_F(SoundGenTest, SameRecipeGivesSameBytes) {
  const std::string recipe = R"({"type": "sound", "duration": 0.2,
    "voices": [{"wave": "noise", "freq": 3000, "lowpass": [[0, 8000], [0.2, 300]]},
               {"wave": "noise", "seed": 7, "gain": 0.5}]})";
  Generate("Noise", recipe);
  std::ifstream a(Out() / "Noise.wav", std::ios::binary);
  std::string first((std::istreambuf_iterator<char>(a)), {});
  // With the first file gone, the second run has to write its own; a file left over would match
  // itself.
  fs::remove(Out() / "Noise.wav");
  Generate("Noise", recipe);
  std::ifstream b(Out() / "Noise.wav", std::ios::binary);
  std::string second((std::istreambuf_iterator<char>(b)), {});
  // Two files that could not be read would both be empty and count as equal.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

// The label is also the recipe's file name, so it must be unique and fit for a file name.
struct BadRecipe {
  std::string label, text;
  std::string message;  // what the error must say
};

TEST_F(SoundGenTest, BadRecipesFailNamingTheField) {
  // Left open on purpose: a case adds its patterns, order and closing brace. The instrument has no
  // freq, which the HitWithoutPitch case depends on.
  const std::string music = R"({"type": "music", "tempo": 120, "instruments": {"lead": {"wave": "square"}}, )";
  // List positions in the messages count from 0, but steps in a line count from 1: in "C4 H4 . ."
  // the bad note is step 2, while the second line of lead is lead[1].
  const BadRecipe cases[] = {
      {"NoDuration", R"({"type": "sound", "voices": [{"freq": 440}]})", "duration: missing, expected a number"},
      {"BadWave", R"({"type": "sound", "duration": 1, "voices": [{"wave": "sawtooth", "freq": 440}]})",
       "voices[0].wave: expected one of sine, square, saw, triangle, noise, got \"sawtooth\""},
      {"Misspelt", R"({"type": "sound", "duration": 1, "voices": [{"frq": 440}]})", "voices[0].frq: unknown field"},
      {"NoPitch", R"({"type": "sound", "duration": 1, "voices": [{"wave": "sine"}]})", "voices[0].freq: missing"},
      {"Sustain", R"({"type": "sound", "duration": 1, "voices": [{"freq": 440, "adsr": [0, 0, 2, 0]}]})",
       "voices[0].adsr[2]: expected a sustain level from 0 to 1, got 2"},
      {"CurveOrder", R"({"type": "sound", "duration": 1, "voices": [{"freq": [[0.5, 440], [0.1, 220]]}]})",
       "voices[0].freq[1][0]"},
      {"Kind", R"({"type": "song"})", "type: expected \"sound\" or \"music\""},
      {"Syntax", R"({"type": "sound", )", "not valid JSON"},
      {"UnevenLines", music + R"("patterns": {"A": {"lead": ["C4 - E4 -", "C4 - E4"]}}, "order": ["A"]})",
       "patterns.A.lead[1]: has 3 steps, expected 4"},
      {"BadNote", music + R"("patterns": {"A": {"lead": "C4 H4 . ."}}, "order": ["A"]})",
       "patterns.A.lead: step 2 is \"H4\""},
      {"NoPattern", music + R"("patterns": {"A": {"lead": "C4 - - -"}}, "order": ["A", "B"]})",
       "order[1]: expected the name of one of the patterns, got \"B\""},
      {"HitWithoutPitch", music + R"("patterns": {"A": {"lead": "x - - -"}}, "order": ["A"]})",
       "patterns.A.lead: step 1 is x, which needs instruments.lead.freq"},
  };
  for (const BadRecipe& c : cases) {
    SCOPED_TRACE(c.label);
    fs::path file = WriteRecipe(c.label, c.text);
    ToolRun run = Run("'" + file.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(file.string()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    // A recipe that fails must not leave a WAV behind for the build to pick up.
    EXPECT_FALSE(fs::exists(Out() / (c.label + ".wav")));
  }
}

TEST_F(SoundGenTest, OneBadRecipeStillFailsTheRunButTheGoodOnesAreWritten) {
  WriteRecipe("Good", R"({"type": "sound", "duration": 0.1, "voices": [{"freq": 440}]})");
  WriteRecipe("Bad", R"({"type": "sound", "duration": 0.1, "voices": []})");
  // Passes the whole recipe folder instead of single files. Its path is built from Out() because
  // dir_ is private to the fixture.
  ToolRun run = Run("--input '" + (Out().parent_path() / "in").string() + "'");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("voices: expected a list of one or more voices"), std::string::npos) << run.output;
  Wav wav;
  EXPECT_TRUE(ReadWav(Out() / "Good.wav", wav));
  // 0.1 s at 44100 samples a second, so the good recipe was written in full although the run
  // reports failure.
  EXPECT_EQ(wav.samples.size(), 4410u);
}

}  // namespace
