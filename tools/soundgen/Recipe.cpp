/*
 * Turns the JSON text of a sound recipe into a Recipe, or throws RecipeError naming the path of
 * the offending field. ParseRecipe checks the version and type, reads the master settings and then
 * hands over to ReadSound, which fills timed voices, or ReadMusic, which flattens patterns into a
 * list of notes. Both read their tones through ReadTone, and all objects with fixed keys go
 * through Fields, which applies defaults, ranges and the check for unknown keys. Curve::At and
 * NoteFrequency hold the arithmetic for changing values and note names.
 */
#include "Recipe.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iomanip>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace soundgen {

namespace {

using json = nlohmann::json;

constexpr int kVersion = 1;

// Text longer than 40 bytes is cut to 37 plus the dots, so a large array given in the wrong place
// does not flood the message.
std::string Shown(const json& j) {
  std::string text = j.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// A null got means the field is absent and changes the wording. Callers rely on [[noreturn]]: they
// use the checked value straight after the call, and ReadWave ends with it instead of a return.
[[noreturn]] void Fail(const std::string& path, const std::string& expected, const json* got) {
  std::string where = path.empty() ? "recipe" : path;
  if (!got) throw RecipeError(where + ": missing, expected " + expected);
  throw RecipeError(where + ": expected " + expected + ", got " + Shown(*got));
}

// Ten digits are needed for the largest bound in use: with the stream's default of six, the seed
// limit 1073741824 would print as 1.07374e+09.
std::string Range(double lo, double hi) {
  std::ostringstream out;
  out << std::setprecision(10) << lo << " to " << hi;
  return out.str();
}

// Both bounds are inclusive. The what text goes in front of the range, as in "attack seconds from
// 0 to 30".
double ReadNumber(const json& j, const std::string& path, double lo, double hi, const char* what = "a number") {
  if (!j.is_number() || j.get<double>() < lo || j.get<double>() > hi) {
    Fail(path, std::string(what) + " from " + Range(lo, hi), &j);
  }
  return j.get<double>();
}

// An object of the recipe, read field by field under its path ("voices[1].adsr").
class Fields {
 public:
  // Keeps a reference to j, so the parsed document must outlive this object. The check uses path_
  // because the path argument has already been moved from.
  Fields(const json& j, std::string path) : j_(j), path_(std::move(path)) {
    if (!j.is_object()) Fail(path_, "an object", &j);
  }

  std::string Path(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }
  // Returns a pointer into the document, or null only when the key is absent. A key written with a
  // JSON null is found, so "gain": null fails as a wrong type and does not fall back to the
  // default.
  const json* Get(std::string_view key) const {
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  bool Has(std::string_view key) const { return Get(key) != nullptr; }

  // The default is returned as given; only a value from the recipe is checked against the range.
  double Number(std::string_view key, double def, double lo, double hi) const {
    const json* v = Get(key);
    return v ? ReadNumber(*v, Path(key), lo, hi) : def;
  }
  double RequiredNumber(std::string_view key, double lo, double hi) const {
    const json* v = Get(key);
    if (!v) Fail(Path(key), "a number from " + Range(lo, hi), nullptr);
    return ReadNumber(*v, Path(key), lo, hi);
  }
  // A number written as 4.0 is refused, since JSON parsing stores it as a float. The bounds are
  // compared in 64 bits before narrowing, so a large value is reported and not wrapped into range.
  int Int(std::string_view key, int def, int lo, int hi) const {
    const json* v = Get(key);
    if (!v) return def;
    if (!v->is_number_integer() || v->get<int64_t>() < lo || v->get<int64_t>() > hi) {
      Fail(Path(key), "a whole number from " + Range(lo, hi), v);
    }
    return int(v->get<int64_t>());
  }
  std::string String(std::string_view key, std::string_view def) const {
    const json* v = Get(key);
    if (!v) return std::string(def);
    if (!v->is_string()) Fail(Path(key), "a string", v);
    return v->get<std::string>();
  }

  // A misspelt field would silently do nothing, so every unknown one is an error.
  void Only(std::initializer_list<std::string_view> allowed,
            std::initializer_list<std::string_view> more = {}) const {
    auto known = [&](std::string_view key) {
      return std::find(allowed.begin(), allowed.end(), key) != allowed.end() ||
             std::find(more.begin(), more.end(), key) != more.end();
    };
    // Stops at the first unknown key and lists the permitted ones, so the author can spot the
    // spelling that was meant.
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      if (known(it.key())) continue;
      std::string list;
      for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
      for (std::string_view a : more) list += ", " + std::string(a);
      throw RecipeError(Path(it.key()) + ": unknown field, expected one of " + list);
    }
  }

 private:
  const json& j_;
  std::string path_;
};

// A number, or [[seconds, value], ...] with seconds not decreasing.
Curve ReadCurve(const json& j, const std::string& path, double lo, double hi, bool geometric) {
  Curve curve;
  curve.geometric = geometric;
  const std::string expected = "a number from " + Range(lo, hi) + " or a list of [seconds, value] points";
  if (j.is_number()) {
    // A plain number becomes a single point, which Curve::At returns for every time.
    curve.points.emplace_back(0.0, ReadNumber(j, path, lo, hi));
    return curve;
  }
  if (!j.is_array() || j.empty()) Fail(path, expected, &j);
  // Equal times are allowed and make a jump: with [0, 200], [0.1, 200], [0.1, 400] the value is
  // 200 just before 0.1 s and 400 from there on.
  double last = 0;
  for (size_t i = 0; i < j.size(); ++i) {
    std::string at = path + "[" + std::to_string(i) + "]";
    const json& p = j[i];
    if (!p.is_array() || p.size() != 2) Fail(at, "a [seconds, value] point", &p);
    double t = ReadNumber(p[0], at + "[0]", 0, 600, "seconds");
    if (t < last) Fail(at + "[0]", "seconds not before the previous point's " + Shown(json(last)), &p[0]);
    last = t;
    curve.points.emplace_back(t, ReadNumber(p[1], at + "[1]", lo, hi));
  }
  return curve;
}

Wave ReadWave(const Fields& f) {
  const json* v = f.Get("wave");
  if (!v) return Wave::Sine;
  static const std::map<std::string, Wave, std::less<>> kWaves = {
      {"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw},
      {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};
  // A value that is not a string skips the search and ends in the same message as an unknown name.
  if (v->is_string()) {
    auto it = kWaves.find(v->get<std::string>());
    if (it != kWaves.end()) return it->second;
  }
  Fail(f.Path("wave"), "one of sine, square, saw, triangle, noise", v);
}

// Shared by voices and instruments. It has to match what ReadTone reads: a field read there but
// not listed here would be rejected by Only() before it could take effect.
const std::initializer_list<std::string_view> kToneFields = {
    "wave", "duty", "freq", "bend", "adsr", "attack", "decay", "sustain", "release",
    "vibrato", "lowpass", "highpass", "gain", "send", "seed"};

// With needsFreq set, a tone other than noise must state its pitch. Instruments pass false because
// their pattern lines can supply the notes; ReadMusic then checks the steps that need the
// instrument's own pitch.
Tone ReadTone(const Fields& f, uint32_t defaultSeed, bool needsFreq) {
  Tone tone;
  tone.wave = ReadWave(f);
  tone.duty = f.Number("duty", 0.5, 0.01, 0.99);
  if (const json* v = f.Get("freq")) {
    tone.freq = ReadCurve(*v, f.Path("freq"), 0, 20000, true);
  } else if (needsFreq && tone.wave != Wave::Noise) {
    Fail(f.Path("freq"), "a pitch in Hz (only noise may leave it out)", nullptr);
  }
  // Bend may be zero or negative, where interpolating by ratio is impossible, so its curve is
  // linear while the pitch and filter curves are geometric.
  if (const json* v = f.Get("bend")) tone.bend = ReadCurve(*v, f.Path("bend"), -96, 96, false);

  if (const json* v = f.Get("adsr")) {
    const std::string path = f.Path("adsr");
    if (!v->is_array() || v->size() != 4) Fail(path, "[attack, decay, sustain, release]", v);
    tone.env.attack = ReadNumber((*v)[0], path + "[0]", 0, 30, "attack seconds");
    tone.env.decay = ReadNumber((*v)[1], path + "[1]", 0, 30, "decay seconds");
    tone.env.sustain = ReadNumber((*v)[2], path + "[2]", 0, 1, "a sustain level");
    tone.env.release = ReadNumber((*v)[3], path + "[3]", 0, 30, "release seconds");
  }
  // The single fields come after adsr and take its values as their defaults, so they override it
  // one by one. An adsr of [0.01, 0.1, 0.5, 0.2] with release 1 gives 0.01, 0.1, 0.5 and 1.
  tone.env.attack = f.Number("attack", tone.env.attack, 0, 30);
  tone.env.decay = f.Number("decay", tone.env.decay, 0, 30);
  tone.env.sustain = f.Number("sustain", tone.env.sustain, 0, 1);
  tone.env.release = f.Number("release", tone.env.release, 0, 30);

  if (const json* v = f.Get("vibrato")) {
    Fields vib(*v, f.Path("vibrato"));
    vib.Only({"rate", "depth", "delay"});
    tone.vibrato.rate = vib.RequiredNumber("rate", 0, 50);
    tone.vibrato.depth = vib.RequiredNumber("depth", 0, 24);
    tone.vibrato.delay = vib.Number("delay", 0, 0, 30);
  }
  // The lower limit of 1 keeps every point above zero, so the filter curves interpolate by ratio
  // throughout. A freq curve may contain 0, and its segments touching 0 fall back to linear.
  if (const json* v = f.Get("lowpass")) tone.lowpass = ReadCurve(*v, f.Path("lowpass"), 1, 22050, true);
  if (const json* v = f.Get("highpass")) tone.highpass = ReadCurve(*v, f.Path("highpass"), 1, 22050, true);
  tone.gain = f.Number("gain", 1, 0, 16);
  tone.send = f.Number("send", 1, 0, 1);
  tone.seed = uint32_t(f.Int("seed", int(defaultSeed), 0, 1 << 30));
  return tone;
}

// Unsigned arithmetic wraps by definition, so the result is the same on every platform. For a
// fixed a, different b give different hashes before the last step, which replaces 0 by 1 so that
// the seed is nonzero.
uint32_t MixSeed(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
  return h == 0 ? 1 : h;
}

// Unknown keys are not checked here but in ReadSound and ReadMusic, whose lists must include gain,
// peak and echo. Without a peak or echo field, the Recipe keeps its own initial values.
void ReadMaster(const Fields& f, Recipe& r) {
  r.gain = f.Number("gain", 1, 0, 16);
  if (f.Has("peak")) r.peak = f.Number("peak", 1, 0.01, 1);
  if (const json* v = f.Get("echo")) {
    Fields e(*v, f.Path("echo"));
    e.Only({"time", "feedback", "mix"});
    r.echo.time = e.RequiredNumber("time", 0.01, 4);
    r.echo.feedback = e.Number("feedback", 0.3, 0, 0.95);
    r.echo.mix = e.Number("mix", 0.3, 0, 1);
  }
}

void ReadSound(const Fields& f, Recipe& r) {
  f.Only({"version", "type", "description", "gain", "peak", "echo", "duration", "voices"});
  // Read before the voices because it bounds their start and supplies their default length: with
  // duration 2, a voice starting at 0.5 lasts 1.5 s unless it states a length.
  r.duration = f.RequiredNumber("duration", 0.001, 30);
  const json* voices = f.Get("voices");
  if (!voices || !voices->is_array() || voices->empty()) {
    Fail(f.Path("voices"), "a list of one or more voices", voices);
  }
  for (size_t i = 0; i < voices->size(); ++i) {
    Fields vf((*voices)[i], "voices[" + std::to_string(i) + "]");
    vf.Only(kToneFields, {"start", "length"});
    Voice voice;
    // Default seeds follow the position in the list, starting at 1, so voices that give none still
    // differ from each other. Reordering such voices changes their seeds.
    voice.tone = ReadTone(vf, uint32_t(i + 1), true);
    voice.start = vf.Number("start", 0, 0, r.duration);
    voice.length = vf.Number("length", r.duration - voice.start, 0.001, 30);
    r.voices.push_back(voice);
  }
}

// One step of a pattern line.
struct Step {
  enum Kind { Rest, Hold, Hit } kind = Rest;
  double freq = 0;  // Hit: 0 for the instrument's own pitch
};

// Tokens are separated by white space, and bar marks are skipped without counting as steps: "C4 -
// | E4 ." has four. Step numbers in error messages leave out the bars too.
std::vector<Step> ReadLine(const json& j, const std::string& path) {
  if (!j.is_string()) Fail(path, "a line of steps such as \"C4 - E4 . x\"", &j);
  std::vector<Step> steps;
  std::istringstream in(j.get<std::string>());
  std::string token;
  while (in >> token) {
    if (token == "|") continue;
    Step step;
    if (token == ".") {
      step.kind = Step::Rest;
    } else if (token == "-") {
      step.kind = Step::Hold;
    } else if (token == "x") {
      step.kind = Step::Hit;
    } else if (double hz = NoteFrequency(token); hz > 0) {
      // NoteFrequency gives 0 for anything that is not a note, so a positive result both accepts
      // the token and supplies its pitch.
      step.kind = Step::Hit;
      step.freq = hz;
    } else {
      throw RecipeError(path + ": step " + std::to_string(steps.size() + 1) + " is \"" + token +
                        "\", expected a note (C4, F#3, Bb2), x, - (hold), . (rest) or |");
    }
    steps.push_back(step);
  }
  // Reached by a blank line or one made only of bars. ReadMusic depends on lines having at least
  // one step.
  if (steps.empty()) Fail(path, "at least one step", &j);
  return steps;
}

void ReadMusic(const Fields& f, Recipe& r) {
  f.Only({"version", "type", "description", "gain", "peak", "echo", "tempo", "stepsPerBeat",
          "instruments", "patterns", "order"});
  double tempo = f.RequiredNumber("tempo", 20, 400);
  int stepsPerBeat = f.Int("stepsPerBeat", 4, 1, 16);
  // A tempo of 120 with 4 steps per beat gives 60 / 120 / 4 = 0.125 s per step.
  double stepSeconds = 60.0 / tempo / stepsPerBeat;

  const json* instruments = f.Get("instruments");
  if (!instruments || !instruments->is_object() || instruments->empty()) {
    Fail(f.Path("instruments"), "an object of named instruments", instruments);
  }
  // The JSON library iterates object keys in sorted order, so indices and default seeds follow the
  // instruments' names, not their order in the recipe. Adding a name that sorts earlier shifts
  // both for those after it.
  std::map<std::string, int, std::less<>> instrumentIndex;
  for (auto it = instruments->begin(); it != instruments->end(); ++it) {
    Fields inf(*it, "instruments." + it.key());
    inf.Only(kToneFields);
    instrumentIndex[it.key()] = int(r.instruments.size());
    r.instruments.push_back(ReadTone(inf, uint32_t(r.instruments.size() + 1), false));
  }

  // patterns: name -> instrument -> line or list of lines, every line of a pattern equally long.
  const json* patterns = f.Get("patterns");
  if (!patterns || !patterns->is_object() || patterns->empty()) {
    Fail(f.Path("patterns"), "an object of named patterns", patterns);
  }
  struct Pattern {
    size_t steps = 0;
    std::map<int, std::vector<std::vector<Step>>> lines;  // by instrument
  };
  std::map<std::string, Pattern, std::less<>> patternByName;
  for (auto it = patterns->begin(); it != patterns->end(); ++it) {
    const std::string path = "patterns." + it.key();
    if (!it->is_object() || it->empty()) Fail(path, "an object of instrument lines", &*it);
    Pattern pattern;
    std::string firstLine;
    for (auto line = it->begin(); line != it->end(); ++line) {
      const std::string linePath = path + "." + line.key();
      auto inst = instrumentIndex.find(line.key());
      if (inst == instrumentIndex.end()) {
        throw RecipeError(linePath + ": no instrument named \"" + line.key() + "\" in instruments");
      }
      std::vector<const json*> texts;
      if (line->is_array()) {
        if (line->empty()) Fail(linePath, "a line or a list of lines", &*line);
        for (const json& t : *line) texts.push_back(&t);
      } else {
        texts.push_back(&*line);
      }
      for (size_t i = 0; i < texts.size(); ++i) {
        std::string at = line->is_array() ? linePath + "[" + std::to_string(i) + "]" : linePath;
        std::vector<Step> steps = ReadLine(*texts[i], at);
        for (size_t s = 0; s < steps.size(); ++s) {
          // A step x has no pitch of its own, so it is accepted only if the instrument has a freq
          // or is noise. The check sits here because ReadLine does not know the instrument.
          if (steps[s].kind == Step::Hit && steps[s].freq == 0 && r.instruments[size_t(inst->second)].freq.Empty() &&
              r.instruments[size_t(inst->second)].wave != Wave::Noise) {
            throw RecipeError(at + ": step " + std::to_string(s + 1) + " is x, which needs instruments." +
                              line.key() + ".freq");
          }
        }
        // Zero means no line has been read yet, which is unambiguous because ReadLine does not
        // return an empty line. The first line sets the length for the whole pattern, across its
        // instruments.
        if (pattern.steps == 0) {
          pattern.steps = steps.size();
          firstLine = at;
        } else if (steps.size() != pattern.steps) {
          throw RecipeError(at + ": has " + std::to_string(steps.size()) + " steps, expected " +
                            std::to_string(pattern.steps) + " like " + firstLine);
        }
        pattern.lines[inst->second].push_back(std::move(steps));
      }
    }
    patternByName[it.key()] = std::move(pattern);
  }

  const json* order = f.Get("order");
  if (!order || !order->is_array() || order->empty()) {
    Fail(f.Path("order"), "a list of pattern names", order);
  }
  // Points into patternByName, which must not change from here on. A pattern named several times
  // in order is entered several times.
  std::vector<const Pattern*> song;
  for (size_t i = 0; i < order->size(); ++i) {
    const json& name = (*order)[i];
    std::string at = "order[" + std::to_string(i) + "]";
    if (!name.is_string()) Fail(at, "a pattern name", &name);
    auto p = patternByName.find(name.get<std::string>());
    if (p == patternByName.end()) Fail(at, "the name of one of the patterns", &name);
    song.push_back(&p->second);
  }
  size_t totalSteps = 0;
  for (const Pattern* p : song) totalSteps += p->steps;
  double seconds = double(totalSteps) * stepSeconds;
  if (seconds > 120) {
    throw RecipeError("order: the loop lasts " + std::to_string(seconds) + " s, expected at most 120 s");
  }
  // Rounds the total once; adding up rounded steps would let the loop length drift from the tempo.
  r.loopSamples = std::llround(seconds * kSampleRate);

  // One voice per instrument line, the song's patterns laid end to end; a pattern
  // without that line rests. Holds at the very start continue the last note round the loop.
  for (int inst = 0; inst < int(r.instruments.size()); ++inst) {
    // Patterns may give an instrument different numbers of lines. The largest number found in the
    // song decides how many passes follow, and patterns with fewer lines rest in the extra ones.
    size_t lineCount = 0;
    for (const Pattern* p : song) {
      auto l = p->lines.find(inst);
      if (l != p->lines.end()) lineCount = std::max(lineCount, l->second.size());
    }
    for (size_t lineIndex = 0; lineIndex < lineCount; ++lineIndex) {
      std::vector<Step> steps;
      for (const Pattern* p : song) {
        auto l = p->lines.find(inst);
        if (l != p->lines.end() && lineIndex < l->second.size()) {
          steps.insert(steps.end(), l->second[lineIndex].begin(), l->second[lineIndex].end());
        } else {
          // The rests fill the pattern's full length, so the steps of later patterns keep their
          // place in time.
          steps.insert(steps.end(), p->steps, Step{});
        }
      }
      // Holds at the start have no note before them, so they are counted here and credited to the
      // last note after the loop. A line made only of holds produces no notes.
      size_t leadingHolds = 0;
      while (leadingHolds < steps.size() && steps[leadingHolds].kind == Step::Hold) ++leadingHolds;
      constexpr size_t kNone = size_t(-1);
      // An index and not a pointer, because push_back may move the notes. The lambda close writes
      // the gate of the open note and does nothing when none is open.
      size_t open = kNone;  // index into r.notes
      size_t openSteps = 0;
      auto close = [&] {
        if (open != kNone) r.notes[open].gate = double(openSteps) * stepSeconds;
        open = kNone;
      };
      for (size_t s = leadingHolds; s < steps.size(); ++s) {
        const Step& step = steps[s];
        if (step.kind == Step::Hold) {
          // After a rest no note is open, and a hold then just prolongs the silence.
          if (open != kNone) ++openSteps;
          continue;
        }
        close();
        if (step.kind == Step::Rest) continue;
        Note note;
        note.instrument = inst;
        // Computed from the step number and not from the previous start, so rounding errors do not
        // add up.
        note.startSample = std::llround(double(s) * stepSeconds * kSampleRate);
        note.freq = step.freq;
        // The running number of the note goes into the seed, so repeats of a pattern get seeds of
        // their own while the same recipe gives the same ones each time.
        note.seed = MixSeed(r.instruments[size_t(inst)].seed, uint32_t(r.notes.size()));
        open = r.notes.size();
        r.notes.push_back(note);
        openSteps = 1;
      }
      // Must come before close(), which turns the count into the gate. For "- - C4 -" the note has
      // 2 steps and gains the 2 leading holds, so its gate is 4 steps and runs past the loop end.
      // If the line ends in a rest, no note is open and the holds are dropped.
      openSteps += leadingHolds;
      close();
    }
  }
}

}  // namespace

// Times outside the points take the nearest end value, and an empty curve gives 0. These early
// returns also ensure that the search below finds a point with another one before it.
double Curve::At(double t) const {
  if (points.empty()) return 0;
  if (t <= points.front().first) return points.front().second;
  if (t >= points.back().first) return points.back().second;
  auto next = std::upper_bound(points.begin(), points.end(), t,
                               [](double v, const std::pair<double, double>& p) { return v < p.first; });
  auto prev = next - 1;
  double span = next->first - prev->first;
  double u = span > 0 ? (t - prev->first) / span : 1.0;
  double a = prev->second, b = next->second;
  // Halfway between 200 and 800 this gives 400, an equal ratio on both sides, where the linear
  // form would give 500.
  if (geometric && a > 0 && b > 0) return a * std::pow(b / a, u);
  return a + (b - a) * u;
}

// Returns the pitch in Hz, or 0 if the name is not a capital letter A to G, an optional # or b,
// and one octave digit from 0 to 8.
double NoteFrequency(std::string_view name) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semitone = kSemitone[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b') {
    --semitone;
    ++at;
  }
  // The length is tested first, so a name such as "C#" is refused without reading beyond its end.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return 0;
  // Octaves start at C: C4 is 12 * 5 + 0 = 60 and A4 is 69, which gives 440 Hz. An accidental may
  // cross the octave, so Cb4 is 59, the same as B3.
  int midi = 12 * (name[at] - '0' + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Recipe ParseRecipe(std::string_view text) {
  json root;
  try {
    // Exceptions stay on so that the catch can rethrow them as RecipeError, and comments are
    // permitted in recipes.
    root = json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {
    std::string what = e.what();
    // Drops the library's prefix before "syntax error"; a message without those words is passed on
    // whole.
    auto colon = what.find("syntax error");
    throw RecipeError("not valid JSON: " + (colon == std::string::npos ? what : what.substr(colon)));
  }
  Fields f(root, "");
  // Checked before the other fields, so a recipe of another version gets this message and not one
  // about an unknown field. Leaving the version out counts as the current one.
  int version = f.Int("version", kVersion, 0, 1 << 20);
  if (version != kVersion) {
    throw RecipeError("version: this tool reads version " + std::to_string(kVersion) + ", got " +
                      std::to_string(version));
  }
  Recipe r;
  const json* type = f.Get("type");
  if (!type || !type->is_string() || (*type != "sound" && *type != "music")) {
    Fail("type", "\"sound\" or \"music\"", type);
  }
  r.kind = *type == "music" ? Recipe::Kind::Music : Recipe::Kind::Sound;
  ReadMaster(f, r);
  // The text is not kept; the call only makes a description that is not a string an error.
  f.String("description", "");
  if (r.kind == Recipe::Kind::Sound) {
    ReadSound(f, r);
  } else {
    ReadMusic(f, r);
  }
  return r;
}

}  // namespace soundgen
