#pragma once
// Records the physics world keeps per body and per collider. Private to the physics sources.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace sw {

class SceneObject;

struct PhysicsBodyRecord {
  uint32_t serial = 0;
  SceneObject* owner = nullptr;  // valid while the record lives
  int ownerId = 0;
  Rigidbody* rigidbody = nullptr;  // null for the implicit static body of a collider's object
  b2Body* body = nullptr;
  std::vector<PhysicsColliderRecord*> colliders;

  // What the pose was last taken from: ancestors' (id, version) chain and the owner's version.
  uint64_t ancestorsSig = 0;
  uint32_t ownVersion = 0;
  bool hasParent = false;
  Affine2 parentInverse{};
  float parentRotation = 0;
  Vec2 scale{1, 1};

  b2Transform preStepXf{};  // before move requests, to tell what the step changed
  b2Transform passXf{};     // at the last contact pass
  bool moved = false;       // since the last contact pass
  b2Vec2 stepVelocity{0, 0};  // at the start of the step, for contact reports
  float stepAngular = 0;
  bool restoreVelocity = false;
  bool restoreAngular = false;
  b2Vec2 savedVelocity{0, 0};
  float savedAngular = 0;
  bool isStatic = false;  // the b2Body's type, kept here for the contact pass
  bool pending = false;
  bool dead = false;

  bool IsStatic() const { return isStatic; }
};

struct PhysicsColliderRecord {
  uint32_t serial = 0;
  Collider* collider = nullptr;  // valid while alive
  int colliderId = 0;
  SceneObject* object = nullptr;  // valid while alive
  int objectId = 0;
  int bodyObjectId = 0;  // object of the Rigidbody it belongs to when that is another object
  PhysicsBodyRecord* body = nullptr;
  b2Fixture* fixture = nullptr;
  int layer = 0;
  bool trigger = false;
  uint64_t structSig = 0;  // chain of ids up to the root: re-parenting changes it
  uint64_t relSig = 0;     // (id, version) chain up to the body's object: the shape's placement
  PhysicsShape local;      // in the body's frame
  PhysicsShape world;
  PhysicsBounds bounds;
  b2Transform worldXf{};  // body transform `world` was made for
  bool worldValid = false;
  bool inSweep = false;
  bool pending = false;
  bool rebuild = false;
  bool dirty = false;  // moved or changed since the last contact pass
  bool dead = false;
  uint64_t deathPass = 0;
};

struct PhysicsPair {
  uint64_t key = 0;  // lower serial in the high half: join order
  PhysicsColliderRecord* a = nullptr;
  PhysicsColliderRecord* b = nullptr;
  // Collisions: contact data seen from a (normal points from a to b).
  int pointCount = 0;
  std::array<Vec2, 2> points{};
  Vec2 normal{};
  Vec2 relativeVelocity{};  // of b relative to a
};

enum class ContactKind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

struct SweepEntry {
  float lo, hi;    // along the sweep axis
  float lo2, hi2;  // along the other axis
  PhysicsColliderRecord* rec;
  const PhysicsBodyRecord* body;
  uint32_t order;  // place in the last step's sweep: ties keep it
  int layer;
  bool trigger, dirty, isStatic;
};

// The hot part of a sweep entry, packed for the scans.
struct SweepSpan {
  float lo, hi, lo2, hi2;
  uint32_t index;  // into the sweep
  bool dirty;
};

struct PhysicsEvent {
  ContactKind kind;
  PhysicsPair pair;
};

class PhysicsContactFilter : public b2ContactFilter {
 public:
  explicit PhysicsContactFilter(const std::array<uint32_t, PhysicsWorld::kLayerCount>& masks) : masks_(masks) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  const std::array<uint32_t, PhysicsWorld::kLayerCount>& masks_;
};

struct PhysicsWorld::Impl {
  explicit Impl(const PhysicsSettings& s);
  ~Impl();

  PhysicsSettings settings;
  std::array<uint32_t, kLayerCount> masks{};
  PhysicsContactFilter filter{masks};
  b2World world;

  std::vector<std::unique_ptr<PhysicsBodyRecord>> bodies;        // join order
  std::vector<std::unique_ptr<PhysicsColliderRecord>> colliders;  // join order (serial)
  std::unordered_map<int, PhysicsBodyRecord*> staticBodies;       // by object id
  std::vector<PhysicsBodyRecord*> pendingBodies;
  std::vector<PhysicsColliderRecord*> pendingColliders;
  std::vector<PhysicsColliderRecord*> resolvingColliders;           // Flush's scratch
  std::vector<PhysicsBodyRecord*> resolvingBodies;                  // Flush's scratch
  std::vector<Collider*> subtreeColliders;                          // MarkSubtree's scratch
  std::vector<std::unique_ptr<PhysicsColliderRecord>> spareColliders;  // freed records, reused
  std::vector<std::unique_ptr<PhysicsBodyRecord>> spareBodies;
  std::vector<std::unordered_map<int, PhysicsBodyRecord*>::node_type> spareStaticNodes;
  uint32_t nextSerial = 1;
  uint64_t pass = 0;
  bool deadBodies = false;
  bool deadColliders = false;

  std::vector<PhysicsPair> triggerPairs, solidPairs;
  // Scratch, kept to avoid allocating every step.
  std::vector<PhysicsPair> nextPairs;
  std::vector<PhysicsEvent> events;
  std::vector<PhysicsColliderRecord*> sweepOrder, queryHits;
  std::vector<SweepEntry> sweep;
  std::vector<SweepSpan> spans, triggerSpans, dirtyTriggerSpans;
  int sweepAxis = 1;
  bool sweepResort = false;  // a new axis: sort from scratch
  size_t sweepJoined = 0;    // colliders appended to the order since the last sort
  std::vector<PhysicsEvent> dispatching;
  uint64_t freedObjects = 0;  // counts frees, so dispatch knows when to look its objects up again

  // Joining and leaving.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void Adopt(SceneObject& root);

  void Flush();
  void CreateBody(PhysicsBodyRecord& b);
  void DestroyBody(PhysicsBodyRecord& b);
  PhysicsBodyRecord& StaticBodyFor(SceneObject& object);
  std::unique_ptr<PhysicsBodyRecord> NewBodyRecord();  // a fresh record, reusing a freed one
  void Resolve(PhysicsColliderRecord& c);
  void Detach(PhysicsColliderRecord& c);
  void BuildFixture(PhysicsColliderRecord& c);
  void TakePoseFromNode(PhysicsBodyRecord& b);
  void SyncBody(PhysicsBodyRecord& b);
  void SyncCollider(PhysicsColliderRecord& c);
  void Requeue(PhysicsColliderRecord& c);
  void SyncAll();
  void MarkSubtree(SceneObject& root);

  void ApplyMoves(float dt);
  void ApplyMove(PhysicsBodyRecord& b, float dt);
  void WriteBack();
  void ContactPass();
  void TriggerPass();
  void CollisionPass();
  void Merge(std::vector<PhysicsPair>& old, std::vector<PhysicsPair>& next, bool trigger);
  void Dispatch();
  void Deliver(const PhysicsEvent& ev, bool sideA);
  void FreeDead();

  const PhysicsShape& WorldShapeOf(PhysicsColliderRecord& c);
  bool Meets(const PhysicsColliderRecord& a, const PhysicsColliderRecord& b) const;
  int Query(const PhysicsShape& shape, const QueryFilter& filter, const PhysicsColliderRecord* exclude,
            std::span<Collider*> out);
};

// Signatures of an object's place in the tree.
uint64_t PhysicsAncestorsSig(const SceneObject& object);
uint64_t PhysicsStructSig(const SceneObject& object);
uint64_t PhysicsRelativeSig(const SceneObject& object, const SceneObject* stop);

}  // namespace sw
