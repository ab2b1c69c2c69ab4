/*
 * Renders a recipe into mono samples. Render picks the sound or the music path; both have
 * RenderTone add each voice or note into a Bus, which keeps the dry mix apart from the signal sent
 * to the echo. The echo is mixed in before Master scales and limits, so a peak is measured with
 * the echo included. A sound is cut and faded at its end, while a loop folds its tails back onto
 * its start. ToPcm16 is a separate step that turns the resulting floats into integers.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kRate = kSampleRate;
constexpr double kMaxFreq = 0.45 * kRate;  // below Nyquist, so no pitch folds back
constexpr double kMinAttack = 0.0005;      // a shorter rise clicks
constexpr double kEndFade = 0.003;         // a sound never stops on a non-zero sample

class Noise {
 public:
  explicit Noise(uint32_t seed) : s_(seed * 747796405u + 2891336453u) {
    // A state of 0 would stay 0 through every shift and XOR in Next, giving a constant.
    if (s_ == 0) s_ = 1;
  }
  double Next() {  // -1..1
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return double(s_) / 4294967295.0 * 2.0 - 1.0;
  }

 private:
  uint32_t s_;
};

// Smooths the step of a saw or square edge over one sample, which removes most aliasing.
double PolyBlep(double t, double dt) {
  // t is the phase in 0..1 and dt the phase step per sample. At t = 0 the result is -1, so a saw
  // gives -1 + 1 = 0, the middle of its jump.
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0;
}

// Linear attack, then squared curves for decay and release. The release starts from the level held
// at the gate, so a note let go early does not jump: with attack 0.1 and gate 0.05 it falls from
// 0.5, and halfway through the release it is at 0.5 * 0.25 = 0.125.
double EnvelopeAt(const Envelope& e, double t, double gate) {
  auto held = [&e](double u) {
    if (u < e.attack) return u / e.attack;
    u -= e.attack;
    if (u < e.decay) {
      double x = 1.0 - u / e.decay;
      return e.sustain + (1.0 - e.sustain) * x * x;
    }
    return e.sustain;
  };
  if (t < gate) return held(t);
  if (e.release <= 0) return 0;
  double x = (t - gate) / e.release;
  if (x >= 1) return 0;
  return held(gate) * (1.0 - x) * (1.0 - x);
}

// Share of the gap to the input that a one-pole filter closes per sample; 1000 Hz gives about
// 0.133.
double OnePoleCoefficient(double cutoff) { return 1.0 - std::exp(-kTau * cutoff / kRate); }

// The mix being built: the dry signal and what is fed to the echo.
struct Bus {
  std::vector<double> dry, send;
  explicit Bus(size_t n) : dry(n, 0.0), send(n, 0.0) {}
};

// Adds one tone into the bus from sample `at` for `count` samples: pitch in Hz (0: the tone's
// freq curve), held for gate seconds, then released over release seconds.
void RenderTone(const Tone& tone, double pitch, double gate, double release, uint32_t seed, Bus& bus, size_t at,
                size_t count) {
  // The caller must keep at + count within the bus. The attack floor also keeps EnvelopeAt from
  // dividing by zero.
  Envelope env = tone.env;
  env.attack = std::max(env.attack, kMinAttack);
  env.release = release;
  Noise noise(seed);
  double held = noise.Next();
  double phase = 0, low = 0, highLow = 0;
  const bool white = tone.wave == Wave::Noise && pitch <= 0 && tone.freq.Empty();
  // A constant cutoff needs its exponential only once, not once per sample.
  const double lowConst = tone.lowpass.Constant() ? OnePoleCoefficient(tone.lowpass.At(0)) : 0;
  const double highConst = tone.highpass.Constant() ? OnePoleCoefficient(tone.highpass.At(0)) : 0;

  for (size_t i = 0; i < count; ++i) {
    double t = double(i) / kRate;
    double f = pitch > 0 ? pitch : tone.freq.At(t);
    if (!tone.bend.Empty()) f *= std::exp2(tone.bend.At(t) / 12.0);
    const Vibrato& vib = tone.vibrato;
    if (vib.rate > 0 && vib.depth > 0 && t > vib.delay) {
      // Vibrato grows to full depth over 0.15 s after its delay, so the pitch does not jump when
      // it begins.
      double fadeIn = std::min(1.0, (t - vib.delay) / 0.15);
      f *= std::exp2(vib.depth * fadeIn * std::sin(kTau * vib.rate * (t - vib.delay)) / 12.0);
    }
    // Clamped after bend and vibrato, since either can push the pitch past the limit. dt is then
    // at most 0.45, so the phase wraps at most once per sample.
    f = std::clamp(f, 0.0, kMaxFreq);
    double dt = f / kRate;

    double s = 0;
    switch (tone.wave) {
      case Wave::Sine:
        s = std::sin(kTau * phase);
        break;
      case Wave::Saw:
        s = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        break;
      case Wave::Square: {
        s = phase < tone.duty ? 1.0 : -1.0;
        s += PolyBlep(phase, dt);
        // Shifts the phase so that the falling edge at duty lands on 0, where PolyBlep expects a
        // step; it is subtracted because this edge goes down.
        s -= PolyBlep(std::fmod(phase + 1.0 - tone.duty, 1.0), dt);
        break;
      }
      case Wave::Triangle: {
        double p = phase + 0.25;  // starts at 0, rising
        if (p >= 1) p -= 1;
        s = 1.0 - 4.0 * std::fabs(p - 0.5);
        break;
      }
      case Wave::Noise:
        s = held;
        break;
    }
    // Adding up steps, rather than computing phase from t, keeps the wave continuous while the
    // pitch moves.
    phase += dt;
    if (phase >= 1) {
      phase -= std::floor(phase);
      if (tone.wave == Wave::Noise) held = noise.Next();  // pitched noise: a new value per cycle
    }
    if (white) held = noise.Next();

    if (!tone.lowpass.Empty()) {
      double a = tone.lowpass.Constant() ? lowConst : OnePoleCoefficient(tone.lowpass.At(t));
      low += a * (s - low);
      s = low;
    }
    if (!tone.highpass.Empty()) {
      // The high-pass is the signal minus its own low-passed copy.
      double a = tone.highpass.Constant() ? highConst : OnePoleCoefficient(tone.highpass.At(t));
      highLow += a * (s - highLow);
      s -= highLow;
    }
    // The envelope comes after the filters, so what they still hold is silenced with the note.
    double v = s * EnvelopeAt(env, t, gate) * tone.gain;
    bus.dry[at + i] += v;
    bus.send[at + i] += v * tone.send;
  }
}

// At least one sample, because the echo loops read a value written earlier.
size_t DelaySamples(const Echo& echo) { return std::max<size_t>(1, size_t(std::llround(echo.time * kRate))); }

void EchoLinear(std::vector<double>& x, const std::vector<double>& send, const Echo& echo) {
  size_t d = DelaySamples(echo);
  std::vector<double> w(x.size(), 0.0);
  // Starting at d keeps n - d from going below zero. With feedback 0.5 and mix 0.4, a single 1
  // comes back as 0.4 after d samples and 0.2 after 2d.
  for (size_t n = d; n < x.size(); ++n) w[n] = send[n - d] + echo.feedback * w[n - d];
  for (size_t n = 0; n < x.size(); ++n) x[n] += echo.mix * w[n];
}

// The echo of a loop: what rings past the end sounds at the start.
void EchoCircular(std::vector<double>& x, const std::vector<double>& send, const Echo& echo) {
  size_t n = x.size();
  if (n == 0) return;
  size_t d = DelaySamples(echo) % n;
  std::vector<double> w(n, 0.0);
  int passes = 2;
  // Each pass starts from the tail the last one left in w. Feedback 0.5 takes about 13.3 repeats
  // to fall to 1e-4; with a 0.25 s delay in a 4 s loop that is 0.83 of a loop, rounded up to 1, so
  // 3 passes.
  if (echo.feedback > 0) {
    double repeats = std::log(1e-4) / std::log(echo.feedback);  // until it has died away
    passes = std::min(16, 2 + int(std::ceil(repeats * double(DelaySamples(echo)) / double(n))));
  }
  for (int p = 0; p < passes; ++p) {
    for (size_t i = 0; i < n; ++i) {
      size_t j = (i + n - d) % n;
      w[i] = send[j] + echo.feedback * w[j];
    }
  }
  for (size_t i = 0; i < n; ++i) x[i] += echo.mix * w[i];
}

void Master(std::vector<double>& x, const Recipe& r) {
  double scale = r.gain;
  // A peak replaces the gain, except in a silent mix, which has nothing to measure.
  if (r.peak > 0) {
    double loudest = 0;
    for (double v : x) loudest = std::max(loudest, std::fabs(v));
    if (loudest > 0) scale = r.peak / loudest;
  }
  for (double& v : x) {
    v *= scale;
    double a = std::fabs(v);
    // Values up to 0.9 pass unchanged and larger ones bend towards 1: a scaled 1.0 comes out near
    // 0.976.
    if (a > 0.9) v = std::copysign(0.9 + 0.1 * std::tanh((a - 0.9) / 0.1), v);  // soft limit
  }
}

std::vector<double> RenderSound(const Recipe& r) {
  size_t total = size_t(std::llround(r.duration * kRate));
  Bus bus(total);
  for (const Voice& v : r.voices) {
    size_t start = size_t(std::llround(v.start * kRate));
    if (start >= total) continue;
    size_t count = std::min(size_t(std::llround(v.length * kRate)), total - start);
    // A release longer than the voice is shortened to fit, so the gate never goes negative.
    double release = std::min(v.tone.env.release, v.length);
    RenderTone(v.tone, 0, v.length - release, release, v.tone.seed, bus, start, count);
  }
  std::vector<double>& x = bus.dry;
  if (r.echo.On()) EchoLinear(x, bus.send, r.echo);
  Master(x, r);
  // Runs last, after the echo, which may still be ringing at the cut. The final sample is
  // multiplied by 0.
  size_t fade = std::min(total, size_t(kEndFade * kRate));
  for (size_t i = 0; i < fade; ++i) x[total - 1 - i] *= double(i) / double(fade);
  return x;
}

std::vector<double> RenderMusic(const Recipe& r) {
  size_t loop = size_t(r.loopSamples);
  size_t end = loop;
  for (const Note& note : r.notes) {
    const Tone& tone = r.instruments[size_t(note.instrument)];
    // Must use the same length formula as the render loop below, or a tail would run past the
    // buffer.
    end = std::max(end, size_t(note.startSample) + size_t(std::ceil((note.gate + tone.env.release) * kRate)));
  }
  Bus wide(end);
  for (const Note& note : r.notes) {
    const Tone& tone = r.instruments[size_t(note.instrument)];
    size_t count = size_t(std::ceil((note.gate + tone.env.release) * kRate));
    RenderTone(tone, note.freq, note.gate, tone.env.release, note.seed, wide, size_t(note.startSample), count);
  }
  // Tails past the end ring into the start, as they will when the loop plays round.
  std::vector<double> x(loop, 0.0), send(loop, 0.0);
  // With a loop of 100 samples, sample 130 lands on 30; the modulo also handles tails longer than
  // the loop.
  for (size_t i = 0; i < end && loop > 0; ++i) {
    x[i % loop] += wide.dry[i];
    send[i % loop] += wide.send[i];
  }
  if (r.echo.On()) EchoCircular(x, send, r.echo);
  Master(x, r);
  return x;
}

}  // namespace

std::vector<float> Render(const Recipe& recipe) {
  std::vector<double> x = recipe.kind == Recipe::Kind::Music ? RenderMusic(recipe) : RenderSound(recipe);
  return std::vector<float>(x.begin(), x.end());
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // Clamping first keeps the cast in range. Scaling by 32767 is symmetric, so -1 becomes -32767.
    out[i] = int16_t(std::nearbyint(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  }
  return out;
}

}  // namespace soundgen
