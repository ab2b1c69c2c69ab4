#pragma once
#include <string>
#include <vector>

#include "platform/core/EnumInfo.h"
#include "platform/core/Random.h"
#include "platform/core/ReflectFwd.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"

namespace sw {

// A value drawn uniformly between min and max; content writes a number or [min, max].
struct FloatRange {
  float min = 0, max = 0;
  float Draw(Random& rng) const { return min == max ? min : rng.Range(min, max); }
};

// A piecewise linear curve over 0..1 from [[t, value], ...]; empty means 1 everywhere.
struct Curve {
  struct Key {
    float t = 0, value = 1;
  };
  std::vector<Key> keys;
  float Evaluate(float t) const;
};

// Colour over 0..1: colour keys and alpha keys, each piecewise linear (empty means white and 1).
// Content: {"colors": [[t, "#rrggbb"], ...], "alphas": [[t, a], ...]}.
struct Gradient {
  struct ColorKey {
    float t = 0;
    Color color;
  };
  struct AlphaKey {
    float t = 0, alpha = 1;
  };
  std::vector<ColorKey> colors;
  std::vector<AlphaKey> alphas;
  Color Evaluate(float t) const;
  static Gradient Solid(Color c);
};

enum class EmitShape {
  Point,   // from the origin, in a random direction
  Circle,  // from a random point of the disc of `radius`, outward (random when at the centre)
  Cone,    // from a random point of the base line of width 2 * radius, up within +-angle / 2
};

template <>
struct EnumInfo<EmitShape> {
  using E = EmitShape;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Point), SW_ENUM_ENTRY(E, Circle), SW_ENUM_ENTRY(E, Cone)};
};

struct Burst {
  float time = 0;
  int count = 1;
  int cycles = 1;  // 0 repeats for ever
  float interval = 0.5f;
};

template <> struct FieldReader<FloatRange> { static void Read(const Json& v, FloatRange& out, const FieldContext& ctx); };
template <> struct FieldReader<Curve> { static void Read(const Json& v, Curve& out, const FieldContext& ctx); };
template <> struct FieldReader<Gradient> { static void Read(const Json& v, Gradient& out, const FieldContext& ctx); };
template <> struct FieldReader<Burst> { static void Read(const Json& v, Burst& out, const FieldContext& ctx); };

// A particle system. It runs on the engine clock for `duration` seconds per cycle (looping or
// once), emitting `rateOverTime` particles per second plus bursts; each particle lives, moves and
// turns on its own and is drawn as the sprite (a solid square without one), sized and coloured
// over its life. In local space particles follow the object's transform (scale included); in
// world space they stay where they were emitted. Every emitter draws from its own generator,
// seeded from the run's generator when it is created, so a seeded run repeats exactly.
class ParticleEmitter : public Drawable {
 public:
  // Main.
  float duration = 1;
  bool looping = true;
  bool playOnStart = true;
  FloatRange startDelay;
  FloatRange startLifetime{1, 1};
  FloatRange startSpeed{2, 2};
  FloatRange startSize{0.3f, 0.3f};
  FloatRange startRotation;    // degrees
  FloatRange angularVelocity;  // degrees per second
  Color startColor = Color::White();
  Vec2 gravity;  // world units per second squared
  float drag = 0;  // fraction of speed lost per second
  int maxParticles = 500;
  bool worldSpace = false;
  // Emission.
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  // Shape.
  EmitShape shape = EmitShape::Point;
  float radius = 0;
  float angle = 30;  // cone opening, degrees
  // Over the particle's life.
  Curve sizeOverLife;
  Gradient colorOverLife;
  // Drawing.
  std::string sprite;
  std::string atlas{SpriteLibrary::kDefaultAtlas};
  int sortingLayer = 0;
  int sortingOrder = 0;

  static void Reflect(TypeBuilder<ParticleEmitter>& t);

  // Starts a cycle from the beginning (keeps live particles); Stop ends emission, optionally
  // removing every particle at once.
  void Play();
  void Stop(bool clear = false);
  void Clear();
  // Emits particles now, on top of the schedule.
  void Emit(int count);
  bool IsPlaying() const { return playing_; }
  // Playing or with particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float CycleTime() const { return time_; }
  // Advances the simulation; the engine calls it every frame with the frame delta.
  void Simulate(float dt);

  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
    float size = 1, rotation = 0, spin = 0;
    Color color;
  };
  const std::vector<Particle>& Particles() const { return particles_; }

  void Draw(Renderer& renderer) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  void Spawn(int count);
  void EmitBetween(float from, float to, bool includeFrom);

  Random rng_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float delay_ = 0;
  float time_ = 0;
  float emitCarry_ = 0;
  bool cycleStart_ = true;
  Sprite resolved_;
  std::string resolvedName_;
};

}  // namespace sw
