#pragma once
// Shared fixture of the physics tests: a headless engine with a physics world and helpers to
// build bodies and record contact hooks.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace sw::physics_test {

// Records every contact hook as "<own object> <Hook> <other object or ->".
class Recorder : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::function<void(const std::string& kind, const ContactEvent&)> onEvent;
  std::vector<ContactEvent> events;  // copies; pointers are not to be used after the call
  bool destroyed = false;

  void OnTriggerEnter(const ContactEvent& e) override { Add("TriggerEnter", e); }
  void OnTriggerStay(const ContactEvent& e) override { Add("TriggerStay", e); }
  void OnTriggerExit(const ContactEvent& e) override { Add("TriggerExit", e); }
  void OnCollisionEnter(const ContactEvent& e) override { Add("CollisionEnter", e); }
  void OnCollisionStay(const ContactEvent& e) override { Add("CollisionStay", e); }
  void OnCollisionExit(const ContactEvent& e) override { Add("CollisionExit", e); }

 protected:
  void OnDestroy() override { destroyed = true; }

 private:
  void Add(const std::string& kind, const ContactEvent& e) {
    if (destroyed) ADD_FAILURE() << "contact hook on a destroyed component";
    events.push_back(e);
    if (log) log->push_back(Object().Name() + " " + kind + " " + (e.object ? e.object->Name() : "-"));
    if (onEvent) onEvent(kind, e);
  }
};

// Moves its object along a path each fixed step: by move requests when it has a (non-static)
// body, through the transform otherwise (as a tween would).
class PathMover : public Component {
 public:
  std::function<Vec2(float t)> path;
  float time = 0;

 protected:
  void OnFixedUpdate(float dt) override {
    time += dt;
    Vec2 p = path(time);
    auto* rb = Object().GetComponent<Rigidbody>();
    if (rb && rb->Type() != BodyType::Static) {
      rb->MovePosition(p);
    } else {
      Object().SetPosition(p);
    }
  }
};

enum class Kind { Dynamic, Kinematic, Static, None };

inline const char* KindName(Kind k) {
  switch (k) {
    case Kind::Dynamic: return "Dynamic";
    case Kind::Kinematic: return "Kinematic";
    case Kind::Static: return "Static";
    case Kind::None: return "NoBody";
  }
  return "?";
}

class PhysicsFixture : public ::testing::Test {
 protected:
  Engine engine{{true, SPINWARD_RESOURCES_DIR}};
  PhysicsWorld* world = nullptr;
  std::vector<std::string> log;

  void SetUp() override {
    engine.Scenes().CreateScene("Test");
    PhysicsSettings settings;
    settings.loadLayerConfig = false;
    world = &engine.AddSystem<PhysicsWorld>(settings);
  }

  SceneObject& Body(const std::string& name, Vec2 at, Kind kind, SceneObject* parent = nullptr) {
    SceneObject& o = engine.CreateObject(name, parent);
    o.SetPosition(at);
    if (kind != Kind::None) {
      auto& rb = o.AddComponent<Rigidbody>();
      rb.SetType(kind == Kind::Dynamic ? BodyType::Dynamic
                 : kind == Kind::Kinematic ? BodyType::Kinematic
                                           : BodyType::Static);
    }
    o.AddComponent<Recorder>().log = &log;
    return o;
  }
  CircleCollider& Circle(SceneObject& o, float radius, bool trigger = false) {
    auto& c = o.AddComponent<CircleCollider>();
    c.SetRadius(radius);
    c.SetTrigger(trigger);
    return c;
  }
  BoxCollider& Box(SceneObject& o, Vec2 size, bool trigger = false) {
    auto& c = o.AddComponent<BoxCollider>();
    c.SetSize(size);
    c.SetTrigger(trigger);
    return c;
  }
  void Steps(int n) { engine.RunFrames(n); }

  // What `who` heard about `other`, with runs of the same hook folded into one entry.
  std::vector<std::string> Heard(const std::string& who, const std::string& other) const {
    std::vector<std::string> out;
    std::string prefix = who + " ";
    for (const std::string& line : log) {
      if (line.rfind(prefix, 0) != 0) continue;
      size_t sp = line.find(' ', prefix.size());
      std::string kind = line.substr(prefix.size(), sp - prefix.size());
      if (line.substr(sp + 1) != other) continue;
      if (out.empty() || out.back() != kind) out.push_back(kind);
    }
    return out;
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : log) n += l == line;
    return n;
  }
};

}  // namespace sw::physics_test
