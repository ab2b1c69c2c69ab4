/*
 * Parses animation clips from JSON and plays them on a scene object and the objects its track
 * paths reach. Parse ties each track to a registered property; Play binds the tracks to target
 * objects, and Advance then moves the time, fires the events passed and applies the sampled pose.
 * Event handlers and callbacks may start or stop clips in the middle of a step, so playSerial_
 * changes on each Play and Stop, and running code compares it before it goes on.
 */
#include "platform/render/ClipPlayer.h"

#include <algorithm>
#include <map>

#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/ClipCache.h"
#include "platform/render/SpriteRenderer.h"

namespace sw {
namespace {

// A clip longer than this many loops in one step is treated as paused, not spun.
constexpr int kMaxWrapsPerStep = 1000;

std::vector<ClipProperties::Property>& PropertyList();

// A setter returns whether it could handle the object. The sprite ones return false without a
// SpriteRenderer, which lets Apply try the next setter registered under that name.
void AddBuiltIns(std::vector<ClipProperties::Property>& list) {
  using K = ClipValueKind;
  auto add = [&list](const char* name, K kind, ClipProperties::Setter s) {
    list.push_back({name, kind, {std::move(s)}});
  };
  // The comma expression makes the call, then returns true.
  add("position", K::Vec2, [](SceneObject& o, const ClipValue& v) { return o.SetLocalPosition(v.v), true; });
  add("positionX", K::Float, [](SceneObject& o, const ClipValue& v) {
    // Writes one axis and reads the other back, so separate tracks can drive x and y.
    return o.SetLocalPosition({v.f, o.LocalPosition().y}), true;
  });
  add("positionY", K::Float, [](SceneObject& o, const ClipValue& v) {
    return o.SetLocalPosition({o.LocalPosition().x, v.f}), true;
  });
  add("rotation", K::Float, [](SceneObject& o, const ClipValue& v) { return o.SetLocalRotation(v.f), true; });
  add("scale", K::Vec2, [](SceneObject& o, const ClipValue& v) { return o.SetLocalScale(v.v), true; });
  add("active", K::Bool, [](SceneObject& o, const ClipValue& v) { return o.SetActive(v.b), true; });
  add("color", K::Color, [](SceneObject& o, const ClipValue& v) {
    auto* r = o.GetComponent<SpriteRenderer>();
    return r ? (r->color = v.c, true) : false;
  });
  add("alpha", K::Float, [](SceneObject& o, const ClipValue& v) {
    auto* r = o.GetComponent<SpriteRenderer>();
    return r ? (r->color.a = v.f, true) : false;
  });
  add("sprite", K::String, [](SceneObject& o, const ClipValue& v) {
    auto* r = o.GetComponent<SpriteRenderer>();
    return r ? (r->SetSprite(v.s), true) : false;
  });
  add("fillPhase", K::Float, [](SceneObject& o, const ClipValue& v) {
    auto* r = o.GetComponent<SpriteRenderer>();
    return r ? (r->fillPhase = v.f, true) : false;
  });
}

std::vector<ClipProperties::Property>& PropertyList() {
  // Filled on first use, so the built-ins come before anything added through Register, even when
  // that runs during static initialisation.
  static std::vector<ClipProperties::Property> list = [] {
    std::vector<ClipProperties::Property> l;
    AddBuiltIns(l);
    return l;
  }();
  return list;
}

const char* KindName(ClipValueKind kind) {
  switch (kind) {
    case ClipValueKind::Float: return "a number";
    case ClipValueKind::Vec2: return "[x, y] or a number";
    case ClipValueKind::Color: return "a colour";
    case ClipValueKind::Bool: return "a boolean";
    case ClipValueKind::String: return "a string";
  }
  return "a value";
}

// Fills only the member that belongs to the kind; the others keep their defaults.
ClipValue ReadValue(const Json& v, ClipValueKind kind, const FieldContext& ctx) {
  ClipValue out;
  switch (kind) {
    case ClipValueKind::Float: FieldReader<float>::Read(v, out.f, ctx); break;
    case ClipValueKind::Vec2:
      // A bare number sets both axes: 1.5 reads as (1.5, 1.5), handy for an even scale.
      if (v.is_number()) out.v = {v.get<float>(), v.get<float>()};
      else FieldReader<Vec2>::Read(v, out.v, ctx);
      break;
    case ClipValueKind::Color: FieldReader<Color>::Read(v, out.c, ctx); break;
    case ClipValueKind::Bool: FieldReader<bool>::Read(v, out.b, ctx); break;
    case ClipValueKind::String: FieldReader<std::string>::Read(v, out.s, ctx); break;
  }
  return out;
}

}  // namespace

// --- ClipProperties ---

void ClipProperties::Register(std::string name, ClipValueKind kind, Setter setter) {
  auto& list = PropertyList();
  for (Property& p : list) {
    if (p.name != name) continue;
    // Track values are read for a single kind, so a setter expecting another kind would find its
    // member unset.
    if (p.kind != kind) {
      Log::Error("clip property '" + name + "' registered again with another value kind");
      return;
    }
    // Tried after the setters already there, and only if those return false.
    p.setters.push_back(std::move(setter));
    return;
  }
  list.push_back({std::move(name), kind, {std::move(setter)}});
}

const ClipProperties::Property* ClipProperties::Find(std::string_view name) {
  for (const Property& p : PropertyList()) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// --- Clip ---

ClipValue Clip::Track::Sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key later than t. The two checks above ensure that it exists and has a key
  // before it. With keys at 0, 1 and 3, t = 1.5 lies between 1 and 3, so f = 0.25. Of two keys at
  // the same time, the later one becomes a, which makes a jump.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  const ClipValueKind kind = property->kind;
  const bool hold =
      interpolation == ClipInterpolation::Step || kind == ClipValueKind::Bool || kind == ClipValueKind::String;
  // Booleans and strings have no in-between, so they hold the earlier key whatever the
  // interpolation.
  if (hold) return a.value;
  float span = b.time - a.time;
  float f = span > 0 ? (t - a.time) / span : 1;
  ClipValue out;
  // Blends every numeric member without asking for the kind, since setters read just the one they
  // need.
  out.f = Lerp(a.value.f, b.value.f, f);
  out.v = Vec2::Lerp(a.value.v, b.value.v, f);
  out.c = Color::Lerp(a.value.c, b.value.c, f);
  return out;
}

// Fail and Expected must not return: the lines after each check use the value as if it had passed.
std::shared_ptr<const Clip> Clip::Parse(const Json& doc, const std::string& file) {
  FieldContext ctx{file, "", nullptr};
  if (!doc.is_object()) ctx.Expected("a clip object", doc);
  auto clip = std::make_shared<Clip>();
  int version = 1;
  if (auto it = doc.find("version"); it != doc.end()) FieldReader<int>::Read(*it, version, ctx.At("version"));
  if (version != 1) ctx.At("version").Fail("unsupported clip version " + std::to_string(version));
  if (auto it = doc.find("name"); it != doc.end()) FieldReader<std::string>::Read(*it, clip->name, ctx.At("name"));
  if (auto it = doc.find("length"); it != doc.end()) FieldReader<float>::Read(*it, clip->length, ctx.At("length"));
  if (auto it = doc.find("loop"); it != doc.end()) FieldReader<bool>::Read(*it, clip->loop, ctx.At("loop"));
  // Written as a negation so that NaN is refused too.
  if (!(clip->length >= 0)) ctx.At("length").Fail("the length must be >= 0");

  // Latest time over all tracks and events; it becomes the length when the file gives none. Keys
  // up to 0.8 and an event at 1.2 give 1.2.
  float lastKey = 0;
  if (auto it = doc.find("tracks"); it != doc.end()) {
    FieldContext tc = ctx.At("tracks");
    if (!it->is_array()) tc.Expected("an array of tracks", *it);
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& t = (*it)[i];
      FieldContext at = tc.At(i);
      if (!t.is_object()) at.Expected("a track object", t);
      Track track;
      track.path = t.value("path", std::string("."));
      // Must come before the lookup below, because operator[] on a const JSON object needs the key
      // to exist.
      if (!t.contains("property")) at.At("property").Fail("missing");
      std::string prop;
      FieldReader<std::string>::Read(t["property"], prop, at.At("property"));
      // Resolved while parsing, so a custom property has to be registered before a clip that uses
      // it is loaded.
      track.property = ClipProperties::Find(prop);
      if (!track.property) at.At("property").Fail("unknown clip property \"" + prop + "\"");
      if (auto in = t.find("interpolation"); in != t.end()) {
        FieldReader<ClipInterpolation>::Read(*in, track.interpolation, at.At("interpolation"));
      }
      auto keys = t.find("keys");
      if (keys == t.end() || !keys->is_array() || keys->empty()) at.At("keys").Fail("expected a non-empty array of [time, value] keys");
      for (size_t k = 0; k < keys->size(); ++k) {
        const Json& key = (*keys)[k];
        FieldContext kc = at.At("keys").At(k);
        if (!key.is_array() || key.size() != 2 || !key[0].is_number()) {
          kc.Fail(std::string("expected [time, ") + KindName(track.property->kind) + "]");
        }
        Key parsed{key[0].get<float>(), ReadValue(key[1], track.property->kind, kc.At(1))};
        if (!(parsed.time >= 0)) kc.At(0).Fail("the time must be >= 0");
        // Sample searches the keys by halving, which needs them in order. Equal times are allowed.
        if (!track.keys.empty() && parsed.time < track.keys.back().time) kc.At(0).Fail("key times must not go down");
        lastKey = std::max(lastKey, parsed.time);
        track.keys.push_back(std::move(parsed));
      }
      clip->tracks.push_back(std::move(track));
    }
  }
  if (auto it = doc.find("events"); it != doc.end()) {
    FieldContext ec = ctx.At("events");
    if (!it->is_array()) ec.Expected("an array of events", *it);
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& e = (*it)[i];
      FieldContext at = ec.At(i);
      if (!e.is_object() || !e.contains("time") || !e.contains("name")) at.Expected("{\"time\", \"name\"}", e);
      Event ev;
      FieldReader<float>::Read(e["time"], ev.time, at.At("time"));
      FieldReader<std::string>::Read(e["name"], ev.name, at.At("name"));
      if (!(ev.time >= 0)) at.At("time").Fail("the time must be >= 0");
      lastKey = std::max(lastKey, ev.time);
      clip->events.push_back(std::move(ev));
    }
    // Events, unlike keys, may stand in any order in the file. FireEvents needs them sorted, and
    // the stable sort keeps file order for equal times.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
  }
  // Without a length the clip lasts to its last key or event.
  if (!doc.contains("length")) clip->length = lastKey;
  return clip;
}

// --- ClipPlayer ---

SW_REGISTER_COMPONENT(ClipPlayer);

void ClipPlayer::Reflect(TypeBuilder<ClipPlayer>& t) {
  t.Field("clips", &ClipPlayer::clips).Field("playOnStart", &ClipPlayer::playOnStart).Field("speed", &ClipPlayer::speed);
}

void ClipPlayer::OnCreate() { LoadClips(); }

void ClipPlayer::OnStart() {
  // A clip already started by code wins over the automatic one.
  if (!playOnStart.empty() && !playing_) Play(playOnStart);
}

void ClipPlayer::OnLateUpdate(float dt) {
  // The frame a clip starts shows its first pose; it moves from the next frame on.
  if (playFrame_ == GetEngine().FrameCount()) return;
  Advance(dt);
}

namespace {
constexpr size_t kFiringReserve = 4;
}  // namespace

void ClipPlayer::LoadClips() {
  // The list may be changed by code after creation: load again when it differs.
  if (loadedPaths_ == clips) return;
  loadedPaths_ = clips;
  loaded_.clear();
  for (const std::string& path : clips) {
    auto clip = GetEngine().Clips().Load(path);
    if (!clip) Log::Warning("ClipPlayer on '" + Object().Name() + "': no clip Clips/" + path);
    // A missing clip still takes a slot as null, so indices into loaded_ and clips stay the same.
    loaded_.push_back(std::move(clip));
  }
  // Room for the longest clip's bindings up front: switching clips then never allocates.
  size_t tracks = 0;
  for (const auto& clip : loaded_) {
    if (clip) tracks = std::max(tracks, clip->tracks.size());
  }
  bindings_.reserve(tracks);
  // And for the first events fired, so a pooled player's first clip allocates nothing either.
  firingIds_.reserve(kFiringReserve);
  firingListeners_.reserve(kFiringReserve);
}

const Clip* ClipPlayer::GetClip(int index) const {
  return index >= 0 && index < ClipCount() ? loaded_[index].get() : nullptr;
}

// Names are tried over the whole list before paths, so a clip's name beats another clip's path.
// The first match wins.
int ClipPlayer::IndexOf(std::string_view name) const {
  for (int i = 0; i < ClipCount(); ++i) {
    if (loaded_[i] && loaded_[i]->name == name) return i;
  }
  for (int i = 0; i < ClipCount(); ++i) {
    if (loaded_[i] && clips[i] == name) return i;
  }
  return -1;
}

bool ClipPlayer::Play(std::string_view name, std::function<void()> onEnd) {
  LoadClips();
  int index = IndexOf(name);
  if (index < 0) {
    Log::Warning("ClipPlayer on '" + Object().Name() + "': no clip named '" + std::string(name) + "'");
    return false;
  }
  return Play(index, std::move(onEnd));
}

bool ClipPlayer::Play(int index, std::function<void()> onEnd) {
  LoadClips();
  // Fails before any state changes, so a clip already playing goes on.
  if (!GetClip(index)) {
    Log::Warning("ClipPlayer on '" + Object().Name() + "': no clip at index " + std::to_string(index));
    return false;
  }
  // Shared ownership keeps the clip alive even if the list is reloaded; playing_ and the bindings
  // point into it.
  current_ = loaded_[index];
  playing_ = current_.get();
  // The callback of an interrupted clip is replaced without being called.
  onEnd_ = std::move(onEnd);
  time_ = 0;
  loop_ = current_->loop;
  // Makes the first step include its start; otherwise an event at time 0 would be missed.
  firstStep_ = true;
  ++playSerial_;
  playFrame_ = GetEngine().FrameCount();
  Bind();
  Apply(0);
  return true;
}

// Leaves the pose as it is and drops the end callback uncalled. current_ stays, so Sample still
// works afterwards.
void ClipPlayer::Stop() {
  playing_ = nullptr;
  onEnd_ = {};
  ++playSerial_;
}

void ClipPlayer::Bind() {
  bindings_.clear();
  for (const Clip::Track& track : current_->tracks) {
    SceneObject* target = Object().FindPath(track.path);
    if (!target) {
      Log::Warning("clip '" + current_->name + "' on '" + Object().Name() + "': no object at '" + track.path + "'");
      // Only this track is left out; the others still play.
      continue;
    }
    bindings_.push_back({ObjectRef(target), &track});
  }
}

void ClipPlayer::Apply(float t) {
  for (const Binding& b : bindings_) {
    SceneObject* target = b.target.Get();
    if (!target) continue;
    ClipValue value = b.track->Sample(t);
    for (const auto& setter : b.track->property->setters) {
      // The first setter that accepts the object ends the search.
      if (setter(*target, value)) break;
    }
  }
}

// Shows a pose without firing events or moving the play time, whether or not the clip is playing.
void ClipPlayer::Sample(float t) {
  if (!current_) return;
  if (bindings_.empty()) Bind();
  Apply(t);
}

void ClipPlayer::Advance(float dt) {
  if (!playing_) return;
  const Clip& clip = *playing_;
  const unsigned serial = playSerial_;
  float from = time_;
  // A negative speed counts as 0: the clip stands still and does not run backwards.
  float to = time_ + std::max(0.0f, dt * speed);
  bool inclusive = firstStep_;
  firstStep_ = false;
  // A looping clip of length 0 would never get past a wrap, so it takes the path below and ends at
  // once.
  if (loop_ && clip.length > 0) {
    // Each pass plays to the end and restarts at 0. With length 1, time 0.9 and a step of 0.3,
    // events in (0.9, 1] fire first, then those in [0, 0.2]. Landing exactly on the end wraps to
    // 0.
    for (int wraps = 0; to >= clip.length && wraps < kMaxWrapsPerStep; ++wraps) {
      // False means that a handler started or stopped a clip, so time_ and the pose must not be
      // overwritten here.
      if (!FireEvents(from, clip.length, inclusive)) return;
      to -= clip.length;
      from = 0;
      inclusive = true;
    }
    // Still past the end after the wrap limit: the rest of the step is dropped.
    if (to >= clip.length) to = 0;
    if (!FireEvents(from, to, inclusive)) return;
    // FireEvents leaves time_ at the last event fired, so the real time is set again before the
    // final pose.
    time_ = to;
    Apply(time_);
    return;
  }
  const bool ended = to >= clip.length;
  // Clamped so that the last pose is exact and events at the very end still fire.
  if (ended) to = clip.length;
  if (!FireEvents(from, to, inclusive)) return;
  time_ = to;
  Apply(time_);
  // Apply runs setters, which could also start or stop a clip; the callback then no longer belongs
  // to this one.
  if (ended && serial == playSerial_) {
    playing_ = nullptr;
    // Moved out and cleared before the call, so the callback can Play again with a new end
    // callback that nothing here wipes.
    auto callback = std::move(onEnd_);
    onEnd_ = {};
    if (callback) callback();
  }
}

// Fires the events in (from, to], or [from, to] with includeFrom, so one on the border of two
// steps fires once. Returns false as soon as a handler has changed the playback.
bool ClipPlayer::FireEvents(float from, float to, bool includeFrom) {
  const Clip* clip = playing_;
  const unsigned serial = playSerial_;
  for (const Clip::Event& e : clip->events) {
    // Relies on the events being sorted by time.
    if (e.time > to) break;
    if (includeFrom ? e.time < from : e.time <= from) continue;
    // Handlers see the pose of the event's moment.
    time_ = e.time;
    Apply(e.time);
    Fire(e.name);
    if (serial != playSerial_) return false;
  }
  return true;
}

void ClipPlayer::Fire(const std::string& name) {
  bool handled = false;
  // Handlers may add or remove handlers: walk a snapshot of the ids.
  const size_t idsFrom = firingIds_.size();
  for (const Handler& h : handlers_) {
    if (h.name == name) firingIds_.push_back(h.id);
  }
  // firingIds_ serves as a stack: a nested Fire appends behind this call's ids and trims back to
  // its own start. Indices stay valid when the vector grows; iterators would not.
  for (size_t i = idsFrom; i < firingIds_.size(); ++i) {
    const int id = firingIds_[i];
    auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const Handler& h) { return h.id == id; });
    // Removed by an earlier handler of this same event. Handlers added meanwhile are not in the
    // snapshot and wait for the next event.
    if (it == handlers_.end()) continue;
    // The copy keeps the function alive while it runs, even if it removes its own handler.
    std::shared_ptr<std::function<void()>> fn = it->fn;
    handled = true;
    if (fn && *fn) (*fn)();
  }
  firingIds_.resize(idsFrom);
  const size_t listenersFrom = firingListeners_.size();
  for (const auto& c : Object().Components()) {
    if (auto* l = dynamic_cast<ClipEventListener*>(c.get())) firingListeners_.push_back(l);
  }
  for (size_t i = listenersFrom; i < firingListeners_.size(); ++i) {
    // A listener counts as handling the event whatever it does with the name.
    handled = true;
    firingListeners_[i]->OnClipEvent(name);
  }
  firingListeners_.resize(listenersFrom);
  if (!handled) {
    static std::string line;  // kept: clips fire unhandled events every round
    line.assign("clip event '").append(name).append("' on '").append(Object().Name()).append("' has no handler");
    Log::Debug(line);
  }
}

int ClipPlayer::AddEventHandler(std::string name, std::function<void()> handler) {
  // Ids only count up, so an old id does not hit a newer handler. Several handlers may share a
  // name; they run in the order added.
  int id = nextHandler_++;
  handlers_.push_back({id, std::move(name), std::make_shared<std::function<void()>>(std::move(handler))});
  return id;
}

// An unknown or already removed id changes nothing.
void ClipPlayer::RemoveEventHandler(int id) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const Handler& h) { return h.id == id; }),
                  handlers_.end());
}

}  // namespace sw
