// The engine's physics step against a bare Box2D world built from the same bodies, in one run.
// Bodies wander in a walled arena at a constant density; two thirds are dynamic solids moved by
// move requests (actors), one third kinematic triggers (bullets, blades). Circles and boxes
// alternate. The engine's step includes finding triggers and sending every contact hook.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmSteps = 30;

struct BodySpec {
  sw::Vec2 position;
  sw::Vec2 velocity;
  bool circle;
  bool trigger;  // kinematic trigger; otherwise a dynamic solid
  float size;
};

struct Arena {
  float half = 0;
  std::vector<BodySpec> bodies;
};

Arena MakeArena(int count) {
  Arena a;
  a.half = std::sqrt(4.0f * static_cast<float>(count)) * 0.5f;  // about 4 square units per body
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < count; ++i) {
    BodySpec b;
    b.position = {(next() * 2 - 1) * (a.half - 1), (next() * 2 - 1) * (a.half - 1)};
    float angle = next() * 6.2831853f;
    float speed = 1 + next() * 3;
    b.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    b.circle = i % 2 == 0;
    b.trigger = i % 3 == 0;
    b.size = 0.3f + next() * 0.3f;
    a.bodies.push_back(b);
  }
  return a;
}

// Turns a velocity back into the arena when the body is about to leave it.
sw::Vec2 Bounce(sw::Vec2 p, sw::Vec2 v, float half) {
  if ((p.x > half - 1 && v.x > 0) || (p.x < 1 - half && v.x < 0)) v.x = -v.x;
  if ((p.y > half - 1 && v.y > 0) || (p.y < 1 - half && v.y < 0)) v.y = -v.y;
  return v;
}

class HookCounter : public sw::Component {
 public:
  int64_t* count = nullptr;
  void OnTriggerEnter(const sw::ContactEvent&) override { ++*count; }
  void OnTriggerStay(const sw::ContactEvent&) override { ++*count; }
  void OnTriggerExit(const sw::ContactEvent&) override { ++*count; }
  void OnCollisionEnter(const sw::ContactEvent&) override { ++*count; }
  void OnCollisionStay(const sw::ContactEvent&) override { ++*count; }
  void OnCollisionExit(const sw::ContactEvent&) override { ++*count; }
};

void BM_EnginePhysicsStep(benchmark::State& state) {
  Arena arena = MakeArena(static_cast<int>(state.range(0)));
  sw::Engine engine({true, {}});
  engine.Scenes().CreateScene("Bench");
  sw::PhysicsSettings settings;
  settings.loadLayerConfig = false;
  auto& world = engine.AddSystem<sw::PhysicsWorld>(settings);
  int64_t hooks = 0;

  std::vector<sw::Rigidbody*> bodies;
  std::vector<sw::Vec2> velocities;
  for (const BodySpec& spec : arena.bodies) {
    sw::SceneObject& o = engine.CreateObject("Body");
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
      box.SetSize({spec.size * 2, spec.size * 2});
      c = &box;
    }
    c->SetTrigger(spec.trigger);
    o.AddComponent<HookCounter>().count = &hooks;
    bodies.push_back(&rb);
    velocities.push_back(spec.velocity);
  }
  for (int side = 0; side < 4; ++side) {
    sw::SceneObject& wall = engine.CreateObject("Wall");
    float h = arena.half;
    wall.SetPosition(side == 0 ? sw::Vec2{0, h} : side == 1 ? sw::Vec2{0, -h} : side == 2 ? sw::Vec2{h, 0} : sw::Vec2{-h, 0});
    wall.AddComponent<sw::BoxCollider>().SetSize(side < 2 ? sw::Vec2{2 * h, 0.5f} : sw::Vec2{0.5f, 2 * h});
  }

  auto step = [&] {
    for (size_t i = 0; i < bodies.size(); ++i) {
      sw::Vec2 p = bodies[i]->Position();
      velocities[i] = Bounce(p, velocities[i], arena.half);
      bodies[i]->MovePosition(p + velocities[i] * kDt);
    }
    world.FixedStep(kDt);
  };
  for (int i = 0; i < kWarmSteps; ++i) step();
  hooks = 0;
  for (auto _ : state) step();
  state.counters["hooks_per_step"] = benchmark::Counter(static_cast<double>(hooks) / static_cast<double>(state.iterations()));
}

class BareListener : public b2ContactListener {
 public:
  int64_t events = 0;
  void BeginContact(b2Contact*) override { ++events; }
  void EndContact(b2Contact*) override { ++events; }
};

void BM_BareBox2DStep(benchmark::State& state) {
  Arena arena = MakeArena(static_cast<int>(state.range(0)));
  b2World world({0, 0});
  BareListener listener;
  world.SetContactListener(&listener);
  std::vector<b2Body*> bodies;
  std::vector<sw::Vec2> velocities;
  for (const BodySpec& spec : arena.bodies) {
    b2BodyDef def;
    def.type = spec.trigger ? b2_kinematicBody : b2_dynamicBody;
    def.position.Set(spec.position.x, spec.position.y);
    def.fixedRotation = true;
    b2Body* body = world.CreateBody(&def);
    b2FixtureDef fd;
    fd.isSensor = spec.trigger;
    fd.density = spec.trigger ? 0.0f : 1.0f;
    fd.friction = 0;
    b2CircleShape circle;
    b2PolygonShape box;
    if (spec.circle) {
      circle.m_radius = spec.size;
      fd.shape = &circle;
    } else {
      box.SetAsBox(spec.size, spec.size);
      fd.shape = &box;
    }
    body->CreateFixture(&fd);
    bodies.push_back(body);
    velocities.push_back(spec.velocity);
  }
  for (int side = 0; side < 4; ++side) {
    float h = arena.half;
    b2BodyDef def;
    def.position = side == 0 ? b2Vec2(0, h) : side == 1 ? b2Vec2(0, -h) : side == 2 ? b2Vec2(h, 0) : b2Vec2(-h, 0);
    b2Body* wall = world.CreateBody(&def);
    b2PolygonShape box;
    if (side < 2) box.SetAsBox(h, 0.25f);
    else box.SetAsBox(0.25f, h);
    wall->CreateFixture(&box, 0);
  }

  auto step = [&] {
    for (size_t i = 0; i < bodies.size(); ++i) {
      b2Vec2 p = bodies[i]->GetPosition();
      velocities[i] = Bounce({p.x, p.y}, velocities[i], arena.half);
      bodies[i]->SetLinearVelocity({velocities[i].x, velocities[i].y});
    }
    world.Step(kDt, 8, 3);
  };
  for (int i = 0; i < kWarmSteps; ++i) step();
  listener.events = 0;
  for (auto _ : state) step();
  state.counters["events_per_step"] =
      benchmark::Counter(static_cast<double>(listener.events) / static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_EnginePhysicsStep)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DStep)->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);
