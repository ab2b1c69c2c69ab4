/*
 * Emits, moves and draws particles, and reads their curves, gradients, ranges and bursts from
 * JSON. Each update goes through Simulate, which first ages and moves the live particles, then
 * walks the emission clock in pieces that never cross a cycle's end. EmitBetween turns each piece
 * into counts from the rate and the bursts, and Spawn fills in the new particles. Draw evaluates
 * the over-life curves and writes one quad per particle. Spawn and Draw must agree on worldSpace:
 * the object's matrix is applied in exactly one of them.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "platform/render/SpriteAtlas.h"

namespace sw {
namespace {

// A tiny numeric step keeps a key list's pieces apart without dividing by zero.
constexpr float kEpsilon = 1e-6f;

// Interpolates between the two keys around t and holds the end values outside them. Keys must be
// non-empty and ascending in t. With keys 0:1 and 1:3, t = 0.25 gives 1 * 0.75 + 3 * 0.25 = 1.5.
template <class K, class Get>
auto Piecewise(const std::vector<K>& keys, float t, Get get) {
  if (t <= keys.front().t) return get(keys.front());
  if (t >= keys.back().t) return get(keys.back());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].t) {
      float span = keys[i].t - keys[i - 1].t;
      // Keys sharing one time would divide by zero; taking the later one instead lets two such
      // keys make a jump.
      float f = span > kEpsilon ? (t - keys[i - 1].t) / span : 1.0f;
      return decltype(get(keys[i]))(get(keys[i - 1]) * (1 - f) + get(keys[i]) * f);
    }
  }
  return get(keys.back());
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Reads [t, x] pairs into keys sorted by t.
template <class K, class ReadValue>
void ReadKeys(const Json& v, std::vector<K>& out, const FieldContext& ctx, ReadValue readValue) {
  if (!v.is_array()) ctx.Expected("an array of [t, value] keys", v);
  out.clear();
  for (size_t i = 0; i < v.size(); ++i) {
    const Json& k = v[i];
    FieldContext at = ctx.At(i);
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) at.Expected("a [t, value] key", k);
    K key;
    key.t = Clamp01(k[0].get<float>());
    readValue(k[1], key, at.At(1));
    out.push_back(key);
  }
  // Stable, so keys with equal times keep their file order, which decides the direction of a jump.
  std::stable_sort(out.begin(), out.end(), [](const K& a, const K& b) { return a.t < b.t; });
}

}  // namespace

float Curve::Evaluate(float t) const {
  // Piecewise reads the first and last key, so an empty list has to be answered here.
  if (keys.empty()) return 1;
  return Piecewise(keys, t, [](const Key& k) { return k.value; });
}

Color Gradient::Evaluate(float t) const {
  Color c = Color::White();
  if (!colors.empty()) {
    const ColorKey* prev = &colors.front();
    if (t <= colors.front().t) c = colors.front().color;
    else if (t >= colors.back().t) c = colors.back().color;
    else {
      for (size_t i = 1; i < colors.size(); ++i) {
        if (t <= colors[i].t) {
          prev = &colors[i - 1];
          float span = colors[i].t - prev->t;
          c = Color::Lerp(prev->color, colors[i].color, span > kEpsilon ? (t - prev->t) / span : 1.0f);
          break;
        }
      }
    }
  }
  // Alpha keys replace the alpha found above; without them that alpha stands.
  if (!alphas.empty()) c.a = Piecewise(alphas, t, [](const AlphaKey& k) { return k.alpha; });
  return c;
}

Gradient Gradient::Solid(Color c) { return {{{0, c}, {1, c}}, {{0, c.a}, {1, c.a}}}; }

void FieldReader<FloatRange>::Read(const Json& v, FloatRange& out, const FieldContext& ctx) {
  if (v.is_number()) {
    // Equal ends make FloatRange::Draw return the number without using up a random value.
    out.min = out.max = v.get<float>();
    return;
  }
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) ctx.Expected("a number or [min, max]", v);
  out.min = v[0].get<float>();
  out.max = v[1].get<float>();
  // Reversed ends are accepted: [3, 1] reads as 1 to 3.
  if (out.max < out.min) std::swap(out.min, out.max);
}

void FieldReader<Curve>::Read(const Json& v, Curve& out, const FieldContext& ctx) {
  ReadKeys(v, out.keys, ctx, [](const Json& x, Curve::Key& k, const FieldContext& at) {
    FieldReader<float>::Read(x, k.value, at);
  });
}

void FieldReader<Gradient>::Read(const Json& v, Gradient& out, const FieldContext& ctx) {
  if (!v.is_object()) ctx.Expected("an object with \"colors\" and/or \"alphas\"", v);
  // Starts from an empty gradient, so a list left out of the content doesn't keep keys from an
  // earlier value.
  out = {};
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it.key() == "colors") {
      ReadKeys(*it, out.colors, ctx.At("colors"), [](const Json& x, Gradient::ColorKey& k, const FieldContext& at) {
        FieldReader<Color>::Read(x, k.color, at);
      });
    } else if (it.key() == "alphas") {
      ReadKeys(*it, out.alphas, ctx.At("alphas"), [](const Json& x, Gradient::AlphaKey& k, const FieldContext& at) {
        FieldReader<float>::Read(x, k.alpha, at);
      });
    } else {
      ctx.At(it.key()).Fail("unknown gradient field (expected \"colors\" or \"alphas\")");
    }
  }
}

void FieldReader<Burst>::Read(const Json& v, Burst& out, const FieldContext& ctx) {
  if (!v.is_object()) ctx.Expected("a burst {\"time\", \"count\", \"cycles\", \"interval\"}", v);
  // Fields left out fall back to the Burst defaults: one particle, one cycle, interval 0.5.
  out = {};
  for (auto it = v.begin(); it != v.end(); ++it) {
    FieldContext at = ctx.At(it.key());
    if (it.key() == "time") FieldReader<float>::Read(*it, out.time, at);
    else if (it.key() == "count") FieldReader<int>::Read(*it, out.count, at);
    else if (it.key() == "cycles") FieldReader<int>::Read(*it, out.cycles, at);
    else if (it.key() == "interval") FieldReader<float>::Read(*it, out.interval, at);
    else at.Fail("unknown burst field");
  }
}

SW_REGISTER_COMPONENT(ParticleEmitter);

void ParticleEmitter::Reflect(TypeBuilder<ParticleEmitter>& t) {
  t.Field("duration", &ParticleEmitter::duration)
      .Field("looping", &ParticleEmitter::looping)
      .Field("playOnStart", &ParticleEmitter::playOnStart)
      .Field("startDelay", &ParticleEmitter::startDelay)
      .Field("startLifetime", &ParticleEmitter::startLifetime)
      .Field("startSpeed", &ParticleEmitter::startSpeed)
      .Field("startSize", &ParticleEmitter::startSize)
      .Field("startRotation", &ParticleEmitter::startRotation)
      .Field("angularVelocity", &ParticleEmitter::angularVelocity)
      .Field("startColor", &ParticleEmitter::startColor)
      .Field("gravity", &ParticleEmitter::gravity)
      .Field("drag", &ParticleEmitter::drag)
      .Field("maxParticles", &ParticleEmitter::maxParticles)
      .Field("worldSpace", &ParticleEmitter::worldSpace)
      .Field("rateOverTime", &ParticleEmitter::rateOverTime)
      .Field("bursts", &ParticleEmitter::bursts)
      .Field("shape", &ParticleEmitter::shape)
      .Field("radius", &ParticleEmitter::radius)
      .Field("angle", &ParticleEmitter::angle)
      .Field("sizeOverLife", &ParticleEmitter::sizeOverLife)
      .Field("colorOverLife", &ParticleEmitter::colorOverLife)
      .Field("sprite", &ParticleEmitter::sprite)
      .Field("atlas", &ParticleEmitter::atlas)
      .Field("sortingLayer", &ParticleEmitter::sortingLayer)
      .Field("sortingOrder", &ParticleEmitter::sortingOrder);
}

void ParticleEmitter::OnCreate() {
  Random& global = Random::Global();
  // Drawn in its own statement, because two calls inside one expression could run in either order
  // and change the seed.
  uint64_t hi = global.NextU32();
  rng_.Seed((hi << 32) | global.NextU32());
  // The clamp stops a negative limit from becoming a huge size and caps the memory taken up front;
  // the vector can still grow beyond 4096 if maxParticles allows.
  particles_.reserve(static_cast<size_t>(std::clamp(maxParticles, 0, 4096)));
}

void ParticleEmitter::OnStart() {
  // A Play made before the start is left running rather than rewound.
  if (playOnStart && !playing_) Play();
}

void ParticleEmitter::OnUpdate(float dt) { Simulate(dt); }

void ParticleEmitter::Play() {
  playing_ = true;
  time_ = 0;
  emitCarry_ = 0;
  cycleStart_ = true;
  // The delay is drawn once per Play; later loops follow each other without one.
  delay_ = startDelay.Draw(rng_);
}

void ParticleEmitter::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleEmitter::Clear() { particles_.clear(); }

// Works while stopped or delayed too, but maxParticles still applies.
void ParticleEmitter::Emit(int count) { Spawn(count); }

void ParticleEmitter::Simulate(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0)) return;
  // Live particles first, so the ones born this frame appear where they were emitted.
  const float keep = std::max(0.0f, 1 - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  // Checked only after the particles have moved, so those alive at Stop live out their time.
  if (!playing_) return;
  float remaining = dt;
  // Only what is left of the step after the delay emits: with 0.2 s of delay and dt 0.5, emission
  // runs for 0.3 s.
  if (delay_ > 0) {
    float used = std::min(delay_, remaining);
    delay_ -= used;
    remaining -= used;
  }
  // A minimum length keeps a zero duration from looping here without progress.
  const float cycle = std::max(duration, 1e-3f);
  while (remaining > 0 && playing_) {
    // Splits the step at the cycle's end. With a cycle of 1, time 0.9 and dt 0.3, it emits for 0.9
    // to 1, wraps, then for 0 to 0.2.
    float step = std::min(remaining, cycle - time_);
    EmitBetween(time_, time_ + step, cycleStart_);
    cycleStart_ = false;
    time_ += step;
    remaining -= step;
    if (time_ >= cycle - 1e-6f) {
      if (looping) {
        time_ = 0;
        cycleStart_ = true;
      } else {
        time_ = cycle;
        playing_ = false;
      }
    }
  }
}

void ParticleEmitter::EmitBetween(float from, float to, bool includeFrom) {
  // The fraction of a particle carries over to later steps. At rate 10 and steps of 0.016 s each
  // adds 0.16, so the seventh reaches 1.12, spawns one and keeps 0.12.
  emitCarry_ += std::max(0.0f, rateOverTime) * (to - from);
  int n = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(n);
  Spawn(n);
  for (const Burst& b : bursts) {
    int cycles = b.cycles > 0 ? b.cycles : 1 << 20;
    for (int c = 0; c < cycles; ++c) {
      float at = b.time + static_cast<float>(c) * b.interval;
      // Repeats come in ascending time, so the first one past the step ends the search; an
      // interval of zero or less allows only the first.
      if (at > to || (c > 0 && b.interval <= 0)) break;
      // Excluding the start stops a burst on the boundary of two steps from firing twice; a
      // cycle's first step includes it so that bursts at time 0 fire.
      bool inside = includeFrom ? at >= from : at > from;
      if (inside) Spawn(b.count);
    }
  }
}

void ParticleEmitter::Spawn(int count) {
  const Affine2 m = Object().WorldMatrix();
  const float worldScale = std::fabs(Object().LossyScale().x);
  // Particles over the limit are dropped, not queued: with 498 alive and a limit of 500, a count
  // of 10 adds two.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Vec2 pos, dir;
    switch (shape) {
      case EmitShape::Point: dir = DirectionFromAngle(rng_.Range(0.0f, 360.0f)); break;
      case EmitShape::Circle: {
        pos = rng_.InsideUnitCircle() * radius;
        dir = pos.Normalized();
        // The exact centre has no outward direction, so a random one is used.
        if (dir.SqrLength() == 0) dir = DirectionFromAngle(rng_.Range(0.0f, 360.0f));
        break;
      }
      case EmitShape::Cone:
        pos = {rng_.Range(-radius, radius), 0};
        // Centred on the local up axis: an angle of 30 gives directions from 75 to 105 degrees.
        dir = DirectionFromAngle(90 + rng_.Range(-angle * 0.5f, angle * 0.5f));
        break;
    }
    Particle p;
    // Draw divides age by lifetime, so it must stay above zero. The order of the draws from here
    // on also matters: changing it gives a seeded run different particles.
    p.lifetime = std::max(1e-3f, startLifetime.Draw(rng_));
    float speed = startSpeed.Draw(rng_);
    p.size = startSize.Draw(rng_);
    p.rotation = startRotation.Draw(rng_);
    p.spin = angularVelocity.Draw(rng_);
    p.color = startColor;
    if (worldSpace) {
      pos = m.Apply(pos);
      // Normalized so the object's scale doesn't change the speed; size takes the scale
      // separately, from the x axis alone.
      dir = m.ApplyVector(dir).Normalized();
      p.size *= worldScale;
    }
    p.position = pos;
    p.velocity = dir * speed;
    particles_.push_back(p);
  }
}

void ParticleEmitter::Draw(Renderer& renderer) {
  if (particles_.empty()) return;
  // The library is searched only when the sprite name changes, not every frame.
  if (resolvedName_ != sprite) {
    resolvedName_ = sprite;
    resolved_ = sprite.empty() ? Sprite{} : SpriteLibrary::Find(sprite, atlas);
  }
  const Texture* texture = resolved_ ? renderer.AtlasTexture(*resolved_.atlas) : nullptr;
  Vec2 uv0, uv1;
  float aspect = 1;
  if (texture) {
    const SpriteFrame& f = *resolved_.frame;
    uv0 = texture->Uv(f.UvAt(0, 0));
    uv1 = texture->Uv(f.UvAt(1, 1));
    aspect = f.w > 0 ? static_cast<float>(f.h) / static_cast<float>(f.w) : 1;
  }
  // World-space particles were already transformed in Spawn, so they get the identity here.
  const Affine2 m = worldSpace ? Affine2{} : Object().WorldMatrix();
  const int n = static_cast<int>(particles_.size());
  DrawList::Slot s = renderer.World().Reserve(texture, n * 4, n * 6, {sortingLayer, sortingOrder});
  for (int i = 0; i < n; ++i) {
    const Particle& p = particles_[i];
    float t = p.age / p.lifetime;
    float size = p.size * sizeOverLife.Evaluate(t);
    Color c = Mul(p.color, colorOverLife.Evaluate(t));
    // Half the width along the particle's rotation; ay is the same vector turned 90 degrees and
    // scaled by height over width, so a 32 by 16 frame is half as tall as it is wide.
    Vec2 ax = DirectionFromAngle(p.rotation) * (size * 0.5f);
    Vec2 ay = Vec2{-ax.y, ax.x} * aspect;
    RenderVertex* v = s.vertices + i * 4;
    v[0] = {m.Apply(p.position - ax - ay), {uv0.x, uv0.y}, c};
    v[1] = {m.Apply(p.position + ax - ay), {uv1.x, uv0.y}, c};
    v[2] = {m.Apply(p.position + ax + ay), {uv1.x, uv1.y}, c};
    v[3] = {m.Apply(p.position - ax + ay), {uv0.x, uv1.y}, c};
    int* idx = s.indices + i * 6;
    // Indices count from the start of the reserved slot: particle 2 uses vertices 8 to 11, as two
    // triangles sharing the diagonal from the first to the third corner.
    int b = i * 4;
    idx[0] = b, idx[1] = b + 1, idx[2] = b + 2, idx[3] = b, idx[4] = b + 2, idx[5] = b + 3;
  }
}

}  // namespace sw
