// The engine's physics step against a bare Box2D world built from the same bodies, in one run.
// Bodies wander in a walled arena at a constant density; two thirds are dynamic solids moved by
// move requests (actors), one third kinematic triggers (bullets, blades). Circles and boxes
// alternate. The engine's step includes finding triggers and sending every contact hook.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Half a second of simulated time at kDt. Both scenes run these steps in their constructors, so
// the burst of first contacts between bodies placed on top of each other is over before timing
// starts.
constexpr int kWarmSteps = 30;

// One body as both scenes build it. Size is a circle's radius or half a box's side, so 0.5 gives a
// circle or a square one unit across.
struct BodySpec {
  sw::Vec2 position;
  sw::Vec2 velocity;
  bool circle;
  bool trigger;  // kinematic trigger; otherwise a dynamic solid
  float size;
};

// Both scenes keep a reference to this rather than a copy, so it must outlive them.
struct Arena {
  float half = 0;
  std::vector<BodySpec> bodies;
};

// Uses a fixed seed, so each call with the same count returns identical bodies and the separate
// benchmarks measure the same layout.
Arena MakeArena(int count) {
  Arena a;
  // This equals the square root of count: 300 bodies give half = 17.32, a square 34.64 on a side
  // with an area of 1200.
  a.half = std::sqrt(4.0f * static_cast<float>(count)) * 0.5f;  // about 4 square units per body
  uint32_t seed = 12345;
  auto next = [&seed] {
    // Unsigned overflow is the modulus of this generator. The low 8 bits are dropped, and the
    // remaining 24 fit a float exactly, so the result stays in [0, 1) and never rounds up to 1.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < count; ++i) {
    BodySpec b;
    // Braces evaluate left to right, so x is drawn before y on every compiler. Reordering the
    // draws here or below changes the whole layout.
    b.position = {(next() * 2 - 1) * (a.half - 1), (next() * 2 - 1) * (a.half - 1)};
    float angle = next() * 6.2831853f;
    float speed = 1 + next() * 3;
    b.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    b.circle = i % 2 == 0;
    // Steps of 2 and 3 share no factor, so shape and kind mix: of indices 0 to 5, 0 is a circle
    // trigger, 3 a box trigger, 2 and 4 circle solids, 1 and 5 box solids.
    b.trigger = i % 3 == 0;
    b.size = 0.3f + next() * 0.3f;
    a.bodies.push_back(b);
  }
  return a;
}

// Turns a velocity back into the arena when the body is about to leave it.
sw::Vec2 Bounce(sw::Vec2 p, sw::Vec2 v, float half) {
  // Flips only an outward velocity. With half = 17.32, a body at x = 16.5 moving at +2 turns to
  // -2, and next step, still past 16.32, it keeps -2 instead of flipping back and sticking there.
  if ((p.x > half - 1 && v.x > 0) || (p.x < 1 - half && v.x < 0)) v.x = -v.x;
  if ((p.y > half - 1 && v.y > 0) || (p.y < 1 - half && v.y < 0)) v.y = -v.y;
  return v;
}

class HookCounter : public sw::Component {
 public:
  // Must be set before the first step, as the hooks don't check it. It points into the scene,
  // which therefore must not be moved or copied.
  int64_t* count = nullptr;
  void OnTriggerEnter(const sw::ContactEvent&) override { ++*count; }
  void OnTriggerStay(const sw::ContactEvent&) override { ++*count; }
  void OnTriggerExit(const sw::ContactEvent&) override { ++*count; }
  void OnCollisionEnter(const sw::ContactEvent&) override { ++*count; }
  void OnCollisionStay(const sw::ContactEvent&) override { ++*count; }
  void OnCollisionExit(const sw::ContactEvent&) override { ++*count; }
};

// The engine with its physics world, a hook counter on every body.
class EngineScene {
 public:
  explicit EngineScene(const Arena& arena) : arena_(arena), engine_({true, {}}) {
    engine_.Scenes().CreateScene("Bench");
    sw::PhysicsSettings settings;
    settings.loadLayerConfig = false;
    world_ = &engine_.AddSystem<sw::PhysicsWorld>(settings);
    for (const BodySpec& spec : arena.bodies) {
      sw::SceneObject& o = engine_.CreateObject("Body");
      o.SetPosition(spec.position);
      auto& rb = o.AddComponent<sw::Rigidbody>();
      rb.SetType(spec.trigger ? sw::BodyType::Kinematic : sw::BodyType::Dynamic);
      rb.SetFixedRotation(true);
      sw::Collider* c = nullptr;
      if (spec.circle) {
        auto& circle = o.AddComponent<sw::CircleCollider>();
        circle.SetRadius(spec.size);
        c = &circle;
      } else {
        auto& box = o.AddComponent<sw::BoxCollider>();
        // Takes the full side, while SetAsBox in the bare scene takes half of it, hence the
        // doubling here and for the walls below.
        box.SetSize({spec.size * 2, spec.size * 2});
        c = &box;
      }
      c->SetTrigger(spec.trigger);
      o.AddComponent<HookCounter>().count = &hooks;
      bodies_.push_back(&rb);
      velocities_.push_back(spec.velocity);
    }
    for (int side = 0; side < 4; ++side) {
      sw::SceneObject& wall = engine_.CreateObject("Wall");
      float h = arena.half;
      wall.SetPosition(side == 0 ? sw::Vec2{0, h} : side == 1 ? sw::Vec2{0, -h} : side == 2 ? sw::Vec2{h, 0} : sw::Vec2{-h, 0});
      wall.AddComponent<sw::BoxCollider>().SetSize(side < 2 ? sw::Vec2{2 * h, 0.5f} : sw::Vec2{0.5f, 2 * h});
    }
    for (int i = 0; i < kWarmSteps; ++i) Step();
    hooks = 0;
  }
  void Step() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
      sw::Vec2 p = bodies_[i]->Position();
      // The wanted velocity is kept here and not read back from the body, so a collision can push
      // a body aside but doesn't change its course. Both vectors share one index per body.
      velocities_[i] = Bounce(p, velocities_[i], arena_.half);
      bodies_[i]->MovePosition(p + velocities_[i] * kDt);
    }
    world_->FixedStep(kDt);
  }
  // Declared before engine_, so it is destroyed after the components that point to it.
  int64_t hooks = 0;

 private:
  const Arena& arena_;
  sw::Engine engine_;
  sw::PhysicsWorld* world_ = nullptr;
  std::vector<sw::Rigidbody*> bodies_;
  std::vector<sw::Vec2> velocities_;
};

// Counts only the start and end of contacts, whereas HookCounter also counts stays, so the two
// per-step counters are not comparable.
class BareListener : public b2ContactListener {
 public:
  int64_t events = 0;
  void BeginContact(b2Contact*) override { ++events; }
  void EndContact(b2Contact*) override { ++events; }
};

// The same bodies in a Box2D world of their own: triggers are sensors, moves are velocities.
class BareScene {
 public:
  explicit BareScene(const Arena& arena) : arena_(arena), world_({0, 0}) {
    world_.SetContactListener(&listener);
    for (const BodySpec& spec : arena.bodies) {
      b2BodyDef def;
      def.type = spec.trigger ? b2_kinematicBody : b2_dynamicBody;
      def.position.Set(spec.position.x, spec.position.y);
      def.fixedRotation = true;
      b2Body* body = world_.CreateBody(&def);
      b2FixtureDef fd;
      fd.isSensor = spec.trigger;
      fd.density = spec.trigger ? 0.0f : 1.0f;
      fd.friction = 0;
      b2CircleShape circle;
      b2PolygonShape box;
      // Both shapes are declared outside the branches so the one fd.shape points to is still alive
      // at CreateFixture, which makes its own copy.
      if (spec.circle) {
        circle.m_radius = spec.size;
        fd.shape = &circle;
      } else {
        box.SetAsBox(spec.size, spec.size);
        fd.shape = &box;
      }
      body->CreateFixture(&fd);
      bodies_.push_back(body);
      velocities_.push_back(spec.velocity);
    }
    for (int side = 0; side < 4; ++side) {
      float h = arena.half;
      b2BodyDef def;
      // The body type is left at Box2D's default, static. Kinematic sensors pass through walls, so
      // Bounce alone keeps them inside.
      def.position = side == 0 ? b2Vec2(0, h) : side == 1 ? b2Vec2(0, -h) : side == 2 ? b2Vec2(h, 0) : b2Vec2(-h, 0);
      b2Body* wall = world_.CreateBody(&def);
      b2PolygonShape box;
      if (side < 2) box.SetAsBox(h, 0.25f);
      else box.SetAsBox(0.25f, h);
      wall->CreateFixture(&box, 0);
    }
    for (int i = 0; i < kWarmSteps; ++i) Step();
    // Drops the warm-up events, so dividing by the iteration count covers timed steps only.
    listener.events = 0;
  }
  void Step() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
      b2Vec2 p = bodies_[i]->GetPosition();
      velocities_[i] = Bounce({p.x, p.y}, velocities_[i], arena_.half);
      // Over one step of kDt this covers the same distance that the engine scene requests through
      // MovePosition.
      bodies_[i]->SetLinearVelocity({velocities_[i].x, velocities_[i].y});
    }
    world_.Step(kDt, 8, 3);
  }
  // The world keeps only a pointer to this, so it is declared first and outlives world_.
  BareListener listener;

 private:
  const Arena& arena_;
  b2World world_;
  std::vector<b2Body*> bodies_;
  std::vector<sw::Vec2> velocities_;
};

void BM_EnginePhysicsStep(benchmark::State& state) {
  Arena arena = MakeArena(static_cast<int>(state.range(0)));
  EngineScene scene(arena);
  for (auto _ : state) scene.Step();
  state.counters["hooks_per_step"] = static_cast<double>(scene.hooks) / static_cast<double>(state.iterations());
}

void BM_BareBox2DStep(benchmark::State& state) {
  Arena arena = MakeArena(static_cast<int>(state.range(0)));
  BareScene scene(arena);
  for (auto _ : state) scene.Step();
  state.counters["events_per_step"] = static_cast<double>(scene.listener.events) / static_cast<double>(state.iterations());
}

// Both worlds stepped in turn, so a busy machine slows them alike; reports engine / bare.
void BM_PhysicsStepRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Arena arena = MakeArena(static_cast<int>(state.range(0)));
  EngineScene engine(arena);
  BareScene bare(arena);
  Clock::duration engineTime{}, bareTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    engine.Step();
    // One reading ends the engine's span and starts the bare one. The time the benchmark itself
    // reports covers both steps, so read the counters for each side.
    auto t1 = Clock::now();
    bare.Step();
    auto t2 = Clock::now();
    engineTime += t1 - t0;
    bareTime += t2 - t1;
  }
  double n = static_cast<double>(state.iterations());
  double engineUs = std::chrono::duration<double, std::micro>(engineTime).count() / n;
  double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / n;
  state.counters["engine_us"] = engineUs;
  state.counters["bare_us"] = bareUs;
  state.counters["ratio"] = engineUs / bareUs;
}

}  // namespace

// The argument is the body count passed to MakeArena. Density stays the same, so 2000 against 300
// shows how cost grows with number, not crowding.
BENCHMARK(BM_EnginePhysicsStep)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DStep)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepRatio)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);
