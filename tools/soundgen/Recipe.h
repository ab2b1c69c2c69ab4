#pragma once
// Sound recipes: what a designer writes in content/audio/*.json, read and checked.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

// A recipe that cannot be used; the message names the field and what was expected.
class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value over time: a constant, or [seconds, value] points held past both ends.
struct Curve {
  std::vector<std::pair<double, double>> points;
  bool geometric = false;  // pitches and cutoffs glide by ratio, not by difference

  bool Empty() const { return points.empty(); }
  bool Constant() const { return points.size() == 1; }
  double At(double t) const;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Envelope {
  double attack = 0.002, decay = 0, sustain = 1, release = 0.02;  // seconds, level, seconds
};

struct Vibrato {
  double rate = 0;   // Hz
  double depth = 0;  // semitones
  double delay = 0;  // seconds before it fades in
};

// One oscillator with its envelope and filters: a layer of a sound or a music instrument.
struct Tone {
  Wave wave = Wave::Sine;
  double duty = 0.5;  // square only
  Curve freq;         // Hz; empty for white noise
  Curve bend;         // semitones added over a note
  Envelope env;
  Vibrato vibrato;
  Curve lowpass, highpass;  // cutoff Hz; empty: off
  double gain = 1;
  double send = 1;    // share fed to the recipe's echo
  uint32_t seed = 1;  // noise
};

struct Voice {
  Tone tone;
  double start = 0;   // seconds into the clip
  double length = 0;  // seconds, release included
};

struct Echo {
  double time = 0, feedback = 0, mix = 0;
  bool On() const { return time > 0 && mix > 0; }
};

struct Note {
  int instrument = 0;
  int64_t startSample = 0;
  double gate = 0;  // seconds held before the release
  double freq = 0;  // 0: the instrument's own freq curve
  uint32_t seed = 1;
};

struct Recipe {
  enum class Kind { Sound, Music } kind = Kind::Sound;
  double gain = 1;
  double peak = 0;  // > 0: scale so the loudest sample reaches this
  Echo echo;
  // Sound
  double duration = 0;
  std::vector<Voice> voices;
  // Music: a loop of exactly loopSamples; tails past the end sound again at the start.
  std::vector<Tone> instruments;
  std::vector<Note> notes;
  int64_t loopSamples = 0;
};

// Throws RecipeError for malformed JSON, unknown or mistyped fields and bad values.
Recipe ParseRecipe(std::string_view text);

// Hz of a note name such as "C4", "F#3" or "Bb2" (A4 = 440); 0 when it is not one.
double NoteFrequency(std::string_view name);

}  // namespace soundgen
