#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EnumInfo.h"
#include "platform/scene/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/SceneObject.h"

namespace sw {

enum class ClipValueKind { Float, Vec2, Color, Bool, String };

struct ClipValue {
  float f = 0;
  Vec2 v;
  Color c;
  bool b = false;
  std::string s;
};

// The properties a clip can key, by name. Each name has a value kind and one or more setters;
// a setter returns false when the object lacks what it drives (so the next setter may try).
// Built in: "position", "positionX", "positionY", "rotation", "scale" (local transform values),
// "active" (step), and on a SpriteRenderer "color", "alpha", "sprite" (step), "fillPhase".
// Other layers add theirs (the UI adds anchored position, size and group opacity).
class ClipProperties {
 public:
  using Setter = std::function<bool(SceneObject&, const ClipValue&)>;
  struct Property {
    std::string name;
    ClipValueKind kind;
    std::vector<Setter> setters;
  };
  // Adds a setter for `name`; the kind must match earlier registrations of the same name.
  static void Register(std::string name, ClipValueKind kind, Setter setter);
  static const Property* Find(std::string_view name);
};

// How a track moves between keys. Clip files write the lower-case names.
enum class ClipInterpolation { Linear, Step };

template <>
struct EnumInfo<ClipInterpolation> {
  static constexpr std::array entries{EnumEntry<ClipInterpolation>{ClipInterpolation::Linear, "linear"},
                                      EnumEntry<ClipInterpolation>{ClipInterpolation::Step, "step"}};
};

// A clip: tracks of keyed values on objects below the player (by child path, "." = the player's
// object) and named events at times. Floats, vectors and colours interpolate linearly between
// keys (or hold, with "interpolation": "step"); sprites and active flags always hold.
// File ("Clips/<path>.json"):
//   { "version": 1, "name": "Hit", "length": 0.5, "loop": false,
//     "tracks": [ { "path": "Body", "property": "scale", "keys": [[0, [1, 1]], [0.25, 1.2]] } ],
//     "events": [ { "time": 0.5, "name": "AniEventHitEnd" } ] }
struct Clip {
  struct Key {
    float time = 0;
    ClipValue value;
  };
  struct Track {
    std::string path;
    const ClipProperties::Property* property = nullptr;
    ClipInterpolation interpolation = ClipInterpolation::Linear;
    std::vector<Key> keys;  // ascending time
    ClipValue Sample(float t) const;
  };
  struct Event {
    float time = 0;
    std::string name;
  };
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<Event> events;  // ascending time

  // Throws ContentError naming the file and the place inside it.
  static std::shared_ptr<const Clip> Parse(const Json& doc, const std::string& file);
  // "Clips/<path>" from the current engine's resources, cached; null (with a warning) when missing.
  static std::shared_ptr<const Clip> Load(std::string_view path);
  static void ClearCache();
};

// Components on the player's object that implement this receive every event of its clips.
class ClipEventListener {
 public:
  virtual ~ClipEventListener() = default;
  virtual void OnClipEvent(std::string_view name) = 0;
};

// Plays clips on its object and the objects below it, on the engine clock, after every
// OnUpdate. Play restarts a clip from its start and applies its first pose at once; events fire
// as the playhead passes them (the ones at time 0 on the first step), each with the pose of its
// moment applied. A clip that does not loop
// stops on its last pose, then its end callback runs. Handlers may play another clip: the rest of
// the step is dropped.
class ClipPlayer : public Component {
 public:
  // Resource paths below Clips/ ("Monster/Hit"); a clip is played by its name or its index here.
  std::vector<std::string> clips;
  // A clip name (or "") played when the object starts.
  std::string playOnStart;
  float speed = 1;

  static void Reflect(TypeBuilder<ClipPlayer>& t);

  // False (with a warning) when no clip has that name or index.
  bool Play(std::string_view name, std::function<void()> onEnd = {});
  bool Play(int index, std::function<void()> onEnd = {});
  // Stops where it is (no end callback).
  void Stop();
  bool IsPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view name) const { return playing_ && playing_->name == name; }
  // The clip playing or last played; null before the first Play.
  const Clip* Current() const { return current_.get(); }
  float Time() const { return time_; }
  int ClipCount() const { return static_cast<int>(loaded_.size()); }  // as of the last Play
  const Clip* GetClip(int index) const;
  int IndexOf(std::string_view name) const;
  // Overrides the looping of the current play (the clip's own flag by default).
  void SetLooping(bool loop) { loop_ = loop; }

  // Handlers by event name; several may share one. Returns an id for RemoveEventHandler.
  int AddEventHandler(std::string name, std::function<void()> handler);
  void RemoveEventHandler(int id);

  // Moves the playhead by dt * speed, firing events and applying the pose.
  void Advance(float dt);
  // Applies the current clip's pose at time t without events.
  void Sample(float t);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnLateUpdate(float dt) override;

 private:
  struct Binding {
    ObjectRef target;
    const Clip::Track* track;
  };
  void LoadClips();
  void Bind();
  void Apply(float t);
  // Fires the events in [from, to] (or (from, to]); false when a handler changed the playback.
  bool FireEvents(float from, float to, bool includeFrom);
  void Fire(const std::string& name);

  std::vector<std::shared_ptr<const Clip>> loaded_;
  std::vector<std::string> loadedPaths_;
  std::shared_ptr<const Clip> current_;
  const Clip* playing_ = nullptr;
  std::vector<Binding> bindings_;
  std::function<void()> onEnd_;
  float time_ = 0;
  bool loop_ = false;
  bool firstStep_ = false;
  unsigned playSerial_ = 0;
  int64_t playFrame_ = -1;
  struct Handler {
    int id;
    std::string name;
    std::function<void()> fn;
  };
  std::vector<Handler> handlers_;
  int nextHandler_ = 1;
};

}  // namespace sw
