#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>

#include "platform/physics/Collider.h"
#include "platform/scene/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsGeometry.h"
#include "platform/physics/Rigidbody.h"

namespace sw {

// Which colliders a query may report.
struct QueryFilter {
  uint32_t layerMask = 0xffffffffu;
  bool includeTriggers = true;
};

struct PhysicsSettings {
  Vec2 gravity{0, 0};  // top-down: no gravity
  int velocityIterations = 8;
  int positionIterations = 3;
  // Read the collision matrix from the resource "Config/layers" when it exists.
  bool loadLayerConfig = true;
};

// The 2D physics of the engine (Box2D underneath), plugged in as an engine system:
//   engine.AddSystem<PhysicsWorld>();
// Colliders and bodies already running when it is added join it.
//
// Each fixed step: pending colliders and bodies join; bodies whose objects were moved through
// their transforms are placed there; move requests are turned into velocities; the world
// steps; dynamic and kinematic bodies write their poses back; bodies on children of moved
// bodies follow their parents; then contacts are found and sent. Hooks run only after the
// step, never inside Box2D, so a handler may destroy, disable, hide or move anything and may
// query. Queries see joins, leaves and shape changes at once; objects moved through their
// transforms count from the next step (or SyncTransforms()).
//
// Contacts are kept per collider pair by this layer: enter once, stay every step, exit once.
//   - Triggers are found by this layer itself, not by Box2D (which pairs nothing without a
//     dynamic body): after each step a sweep over all colliders' bounds, in the order of the
//     last step, meets every pair of a trigger and a collider of which one moved or changed,
//     and an exact shape test decides. So triggers meet whatever moves them: dynamic,
//     kinematic (move requests) or static (transform) bodies alike; only two static colliders
//     never meet. A pair where neither moved keeps its state.
//   - Solid collisions come from Box2D's touching contacts, which need a dynamic body on one
//     side; solid pairs of kinematic and static colliders report nothing.
//   - Colliders of one body never meet. A pair obeys the layer matrix; a layer change counts
//     from the next step.
//   - A collider that joins while overlapping raises enter; changing its offset, size or body
//     while the pair still overlaps raises nothing new; disabling, hiding or destroying it
//     raises exit on the next step; doing so and joining again before it raises exit and enter.
// Receivers: every active and enabled component on the collider's object and, when the
// collider sits below its body's object, on the body's object too. A component that is
// destroyed or inactive by then receives nothing, so a destroyed object's components never
// hear their own exits; the survivors do, with the other side's pointers null when it is gone.
// Events go out in a fixed order (exits, enters and stays by the pair's join order), so a run
// is repeatable.
//
// Layer matrix, from "Config/layers": { "layers": [...], "collisions": { "Drop": ["PickUp"] } }.
// A listed layer meets only the layers in its list; an unlisted one meets every layer; a pair
// meets when both sides allow it.
class PhysicsWorld : public EngineSystem {
 public:
  static constexpr int kLayerCount = 32;

  explicit PhysicsWorld(PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world in use, or null.
  static PhysicsWorld* Current();

  void FixedStep(float dt) override;
  void ObjectFreed(SceneObject& object) override;

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);

  bool LayersCollide(int a, int b) const;
  void SetLayerCollision(int a, int b, bool collide);
  uint32_t CollisionMask(int layer) const;
  // Reads "collisions" (and the names in "layers" when present, else the loaded Layers);
  // throws ContentError naming `file` and the place on an unknown layer name or a malformed entry.
  void LoadCollisionMatrix(const nlohmann::json& config, const std::string& file = "Config/layers.json");

  // Overlap queries: the colliders touching the shape, in join order, written into `out`;
  // returns how many were written (the rest are dropped). Exact shape tests.
  int OverlapCircle(Vec2 center, float radius, const QueryFilter& filter, std::span<Collider*> out);
  int OverlapBox(Vec2 center, Vec2 size, float angleDegrees, const QueryFilter& filter,
                 std::span<Collider*> out);
  // Uses the collider's shape where it is now; never reports the collider itself or the
  // colliders of its body.
  int OverlapCollider(const Collider& collider, const QueryFilter& filter, std::span<Collider*> out);

  ColliderDistance Distance(const Collider& a, const Collider& b);
  Vec2 ClosestPoint(const Collider& collider, Vec2 point);

  // Takes in pending colliders and bodies and objects moved through their transforms now
  // (queries and the step do this themselves).
  void SyncTransforms();

  // Whether the two colliders are in contact according to the last step.
  bool IsTouching(const Collider& a, const Collider& b) const;
  int BodyCount() const;
  int ColliderCount() const;

  struct Impl;

 private:
  friend class Collider;
  friend class Rigidbody;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sw
