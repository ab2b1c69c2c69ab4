/*
 * Runs Box2D behind the scene's colliders and rigidbodies. Components join and leave through
 * records; a flush turns queued records into bodies and fixtures, bodies first. Each fixed step
 * pulls object poses into Box2D, applies move requests, steps, writes poses back, rebuilds the
 * trigger and collision pair lists and compares them with the previous ones to produce events.
 * Handlers run after the simulation work and may remove components or free objects, so records of
 * removed colliders are kept until their exits are delivered. Overlap and distance queries share
 * the same records and cached world shapes.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cfloat>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/core/Layers.h"
#include "platform/physics/detail/PhysicsInternal.h"
#include "platform/scene/SceneObject.h"

namespace sw {
namespace {


// Folds one value into a running hash. The order of the values matters, so the same ancestors in
// another order give another signature.
uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Exact comparison without tolerance: a change in a coordinate, sine or cosine counts as movement.
bool SameXf(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

// BuildFixture stores the record's address in the fixture. Records are held by unique_ptr, so the
// address stays good while the owning vectors grow or are compacted.
PhysicsColliderRecord* RecordOf(b2Fixture* f) {
  return reinterpret_cast<PhysicsColliderRecord*>(f->GetUserData().pointer);
}

b2AABB ToAabb(const PhysicsBounds& b) {
  b2AABB a;
  a.lowerBound = ToB2(b.lo);
  a.upperBound = ToB2(b.hi);
  return a;
}

// Places a shape given in an object's units into another frame.
PhysicsShape ApplyAffine(const PhysicsShape& s, const Affine2& m) {
  if (s.circle) {
    // A Box2D circle cannot become an ellipse, so the larger axis scale is applied, as in
    // Collider::WorldShape.
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    return PhysicsShape::Circle(m.Apply(s.center), s.radius * std::max(sx, sy));
  }
  std::array<Vec2, 4> corners;
  for (size_t i = 0; i < 4; ++i) corners[i] = m.Apply(s.v[i]);
  return PhysicsShape::Quad(corners);
}

class CollectFixtures : public b2QueryCallback {
 public:
  explicit CollectFixtures(std::vector<PhysicsColliderRecord*>& out) : out_(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    out_.push_back(RecordOf(fixture));
    // Returning true tells Box2D to go on to the next fixture; false would end the query at the
    // first hit.
    return true;
  }

 private:
  std::vector<PhysicsColliderRecord*>& out_;
};

class WakeDynamic : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* fixture) override {
    b2Body* body = fixture->GetBody();
    if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
    return true;
  }
};

// The collider with the lower serial goes first, so the pair has one key whichever way round it is
// found: serials 7 and 3 give (3 << 32) | 7. Merge and IsTouching depend on this.
PhysicsPair MakePair(PhysicsColliderRecord* x, PhysicsColliderRecord* y) {
  PhysicsPair p;
  if (x->serial > y->serial) std::swap(x, y);
  p.a = x;
  p.b = y;
  p.key = (static_cast<uint64_t>(x->serial) << 32) | y->serial;
  return p;
}

bool ByKey(const PhysicsPair& l, const PhysicsPair& r) { return l.key < r.key; }

}  // namespace

// Changes when an ancestor moves or the chain above the object changes. The object's own version
// is left out because SyncBody compares it separately.
uint64_t PhysicsAncestorsSig(const SceneObject& object) {
  uint64_t h = 0x51ed270b27a4c3f5ull;
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
    h = Mix(h, static_cast<uint64_t>(o->InstanceId()));
    h = Mix(h, o->TransformVersion());
  }
  return h;
}

// Hashes instance ids without transform versions, so movement leaves it alone while re-parenting
// anywhere up the chain changes it. It tells whether a collider may need another body.
uint64_t PhysicsStructSig(const SceneObject& object) {
  uint64_t h = 0x2545f4914f6cdd1dull;
  for (const SceneObject* o = &object; o; o = o->Parent()) h = Mix(h, static_cast<uint64_t>(o->InstanceId()));
  return h;
}

// Covers the objects from this one up to, but not including, the stop object. Moving the body's
// object therefore does not alter it, while moving a child in between does, which calls for a new
// fixture.
uint64_t PhysicsRelativeSig(const SceneObject& object, const SceneObject* stop) {
  uint64_t h = 0x9e3779b97f4a7c15ull;
  for (const SceneObject* o = &object; o && o != stop; o = o->Parent()) {
    h = Mix(h, static_cast<uint64_t>(o->InstanceId()));
    h = Mix(h, o->TransformVersion());
  }
  return h;
}

bool PhysicsContactFilter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  // Triggers are found by the world's own pass; Box2D only handles solid pairs.
  const PhysicsColliderRecord* a = RecordOf(fa);
  const PhysicsColliderRecord* b = RecordOf(fb);
  if (a->trigger || b->trigger) return false;
  // One direction is enough, since SetLayerCollision writes both bits of a layer pair.
  return (masks_[static_cast<size_t>(a->layer)] >> b->layer) & 1u;
}

// ---------------------------------------------------------------------------------------------
// Joining and leaving

constexpr size_t kPairsReserve = 512;

PhysicsWorld::Impl::Impl(const PhysicsSettings& s) : settings(s), world(ToB2(s.gravity)) {
  // Every layer meets every other until a matrix is loaded or SetLayerCollision is called.
  masks.fill(0xffffffffu);
  world.SetContactFilter(&filter);
  // The step's lists start with room for a busy scene's pairs and colliders: they would
  // otherwise grow, an allocation in the middle of a fight, each time a new peak is reached.
  for (auto* pairs : {&triggerPairs, &solidPairs, &nextPairs}) pairs->reserve(kPairsReserve);
  events.reserve(kPairsReserve);
  dispatching.reserve(kPairsReserve);
  sweepOrder.reserve(kPairsReserve);
  sweep.reserve(kPairsReserve);
  for (auto* spansOf : {&spans, &triggerSpans, &dirtyTriggerSpans}) spansOf->reserve(kPairsReserve);
}

// Components can outlive the world. Clearing their record pointers keeps them off freed memory and
// lets a later world add them, since AddCollider and AddBody return at once when a record is set.
PhysicsWorld::Impl::~Impl() {
  for (auto& c : colliders) {
    if (!c->dead && c->collider) c->collider->record_ = nullptr;
  }
  for (auto& b : bodies) {
    if (!b->dead && b->rigidbody) b->rigidbody->record_ = nullptr;
  }
}

void PhysicsWorld::Impl::AddCollider(Collider& c) {
  if (c.record_) return;
  // Records of colliders gone earlier are reused: colliders switched off and on allocate nothing.
  std::unique_ptr<PhysicsColliderRecord> rec;
  if (spareColliders.empty()) {
    rec = std::make_unique<PhysicsColliderRecord>();
  } else {
    rec = std::move(spareColliders.back());
    spareColliders.pop_back();
    // Destroying and rebuilding the record in place resets every field while reusing its storage;
    // leftover flags would otherwise carry over from the previous collider.
    std::destroy_at(rec.get());
    std::construct_at(rec.get());
  }
  rec->serial = nextSerial++;
  rec->collider = &c;
  rec->colliderId = c.InstanceId();
  rec->object = &c.Object();
  rec->objectId = c.Object().InstanceId();
  rec->layer = c.Object().Layer();
  rec->trigger = c.IsTrigger();
  // Joining just queues the record. Its body and fixture are made at the next flush, once other
  // components enabled in the same stretch have joined as well.
  rec->pending = true;
  c.record_ = rec.get();
  pendingColliders.push_back(rec.get());
  colliders.push_back(std::move(rec));
}

// Takes the fixture out at once but keeps the record as dead, because pair lists and undelivered
// events can still point at it. The ids in it let the exit event be delivered afterwards.
void PhysicsWorld::Impl::RemoveCollider(Collider& c) {
  PhysicsColliderRecord* rec = c.record_;
  if (!rec) return;
  Detach(*rec);
  rec->dead = true;
  rec->pending = false;
  rec->rebuild = false;
  rec->collider = nullptr;
  rec->object = nullptr;
  // FreeDead compares this with the pass number to tell whether a contact pass has run since the
  // removal.
  rec->deathPass = pass;
  c.record_ = nullptr;
  deadColliders = true;
}

constexpr size_t kCollidersPerRecord = 4;

std::unique_ptr<PhysicsBodyRecord> PhysicsWorld::Impl::NewBodyRecord() {
  if (spareBodies.empty()) {
    // A new record comes at a new peak of bodies, an allocation anyway: room for a few colliders
    // then keeps a record handed from body to body (pooled objects) from growing later.
    auto fresh = std::make_unique<PhysicsBodyRecord>();
    fresh->colliders.reserve(kCollidersPerRecord);
    return fresh;
  }
  std::unique_ptr<PhysicsBodyRecord> rec = std::move(spareBodies.back());
  spareBodies.pop_back();
  // Assigning a fresh record would drop the vector's storage, so the vector is moved out first and
  // put back empty.
  std::vector<PhysicsColliderRecord*> colliders = std::move(rec->colliders);  // keeps its storage
  *rec = PhysicsBodyRecord{};
  colliders.clear();
  rec->colliders = std::move(colliders);
  return rec;
}

// Queues a body rather than creating it; the Box2D body appears at the next flush, or sooner if
// Resolve needs it for a collider.
void PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
  if (rb.record_) return;
  auto rec = NewBodyRecord();
  rec->serial = nextSerial++;
  rec->owner = &rb.Object();
  rec->ownerId = rb.Object().InstanceId();
  rec->rigidbody = &rb;
  rec->pending = true;
  rb.record_ = rec.get();
  pendingBodies.push_back(rec.get());
  bodies.push_back(std::move(rec));
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& rb) {
  PhysicsBodyRecord* rec = rb.record_;
  if (!rec) return;
  // Its colliders fall to the next body above (or become static) at the next flush.
  for (PhysicsColliderRecord* c : rec->colliders) {
    c->fixture = nullptr;  // destroyed with the body
    c->body = nullptr;
    c->pending = true;
    // A collider may already be in the queue; Flush removes duplicates, so adding it again does no
    // harm.
    pendingColliders.push_back(c);
  }
  rec->colliders.clear();
  DestroyBody(*rec);
  rb.record_ = nullptr;
  // A Rigidbody that is enabled again starts at rest and without an old move request.
  rb.velocity_ = {};
  rb.angularVelocity_ = 0;
  rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
}

// Walks an existing tree and adds its active, enabled bodies and colliders, for scenes built
// before the world. Inactive branches are skipped whole. The order within the walk does not
// matter, as both kinds are just queued.
void PhysicsWorld::Impl::Adopt(SceneObject& root) {
  if (!root.ActiveInHierarchy()) return;
  for (auto& comp : root.Components()) {
    if (!comp->IsActiveAndEnabled()) continue;
    if (auto* rb = ComponentCast<Rigidbody>(comp.get())) AddBody(*rb);
    if (auto* c = ComponentCast<Collider>(comp.get())) AddCollider(*c);
  }
  for (SceneObject* child : root.Children()) Adopt(*child);
}

void PhysicsWorld::Impl::CreateBody(PhysicsBodyRecord& b) {
  b2BodyDef def;
  if (b.rigidbody) {
    const Rigidbody& rb = *b.rigidbody;
    def.type = rb.type_ == BodyType::Dynamic ? b2_dynamicBody
               : rb.type_ == BodyType::Kinematic ? b2_kinematicBody
                                                 : b2_staticBody;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.fixedRotation_;
    def.linearDamping = rb.linearDamping_;
    def.angularDamping = rb.angularDamping_;
    // CreateBody hands over the velocity stored on the component, so one set before the body
    // existed takes effect. Angular velocity is kept in degrees there and in radians in Box2D.
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
  } else {
    def.type = b2_staticBody;
  }
  def.position = ToB2(b.owner->Position());
  def.angle = b.owner->Rotation() * kDegToRad;
  b.body = world.CreateBody(&def);
  b.isStatic = def.type == b2_staticBody;
  b.pending = false;
  // The body already has this pose; the call records the transform versions, parent frame and
  // scale that later syncs compare against.
  TakePoseFromNode(b);
  // Starting from the current transform keeps a new body from counting as moved in the next
  // contact pass.
  b.passXf = b.body->GetTransform();
}

void PhysicsWorld::Impl::DestroyBody(PhysicsBodyRecord& b) {
  // A record that is still pending has no Box2D body yet. Destroying a body also destroys its
  // fixtures.
  if (b.body) world.DestroyBody(b.body);
  b.body = nullptr;
  b.dead = true;
  b.pending = false;
  // A static body is found by its owner's id, so its entry must go, or StaticBodyFor would return
  // a dead record.
  if (!b.rigidbody) {
    // The map node is kept for the next static body, so switching colliders allocates nothing.
    if (auto node = staticBodies.extract(b.ownerId)) spareStaticNodes.push_back(std::move(node));
  }
  b.rigidbody = nullptr;
  b.owner = nullptr;
  deadBodies = true;
}

// Colliders with no Rigidbody above them share one static body per object, created on first use.
// Detach destroys it when its last collider leaves.
PhysicsBodyRecord& PhysicsWorld::Impl::StaticBodyFor(SceneObject& object) {
  auto it = staticBodies.find(object.InstanceId());
  if (it != staticBodies.end()) return *it->second;
  auto rec = NewBodyRecord();
  rec->serial = nextSerial++;
  rec->owner = &object;
  rec->ownerId = object.InstanceId();
  PhysicsBodyRecord& b = *rec;
  bodies.push_back(std::move(rec));
  if (spareStaticNodes.empty()) {
    staticBodies.emplace(b.ownerId, &b);
  } else {
    auto node = std::move(spareStaticNodes.back());
    spareStaticNodes.pop_back();
    // An extracted map node allows its key to be changed, so it can be inserted again for another
    // object without an allocation.
    node.key() = b.ownerId;
    node.mapped() = &b;
    staticBodies.insert(std::move(node));
  }
  CreateBody(b);
  return b;
}

void PhysicsWorld::Impl::Detach(PhysicsColliderRecord& c) {
  PhysicsBodyRecord* b = c.body;
  if (!b) return;
  if (c.fixture && b->body) b->body->DestroyFixture(c.fixture);
  c.fixture = nullptr;
  std::erase(b->colliders, &c);
  c.body = nullptr;
  // A static body without colliders has no further use, while a body with a Rigidbody lives on
  // until that component leaves.
  if (!b->rigidbody && b->colliders.empty()) DestroyBody(*b);
}

// Picks the body for a collider and builds its fixture. The search starts at the collider's own
// object and climbs, so the nearest enabled Rigidbody with a live record wins; failing that, the
// object's static body is used.
void PhysicsWorld::Impl::Resolve(PhysicsColliderRecord& c) {
  PhysicsBodyRecord* target = nullptr;
  for (SceneObject* o = c.object; o && !target; o = o->Parent()) {
    for (auto& comp : o->Components()) {
      auto* rb = ComponentCast<Rigidbody>(comp.get());
      if (rb && rb->record_ && !rb->record_->dead && rb->IsActiveAndEnabled()) {
        target = rb->record_;
        break;
      }
    }
  }
  // The fixture needs a Box2D body, so a target that is still queued is created now; Flush then
  // skips it because it is no longer pending.
  if (target && target->pending) CreateBody(*target);
  if (!target) target = &StaticBodyFor(*c.object);
  if (target != c.body) {
    Detach(c);
    c.body = target;
    target->colliders.push_back(&c);
  }
  // Set just when the body sits on another object. Deliver uses it to send contact events to that
  // object as well, and zero avoids sending them twice to the same one.
  c.bodyObjectId = target->rigidbody && target->owner != c.object ? target->ownerId : 0;
  c.structSig = PhysicsStructSig(*c.object);
  // Zero marks a collider on the body's own object, whose placement is tracked through the body's
  // pose and scale instead.
  c.relSig = target->owner == c.object ? 0 : PhysicsRelativeSig(*c.object, target->owner);
  c.layer = c.object->Layer();
  c.pending = false;
  BuildFixture(c);
}

void PhysicsWorld::Impl::BuildFixture(PhysicsColliderRecord& c) {
  PhysicsBodyRecord& b = *c.body;
  // The settings are read afresh and the old fixture is replaced. The record, its serial and its
  // pairs stay, so a rebuild alone produces no exit and enter.
  if (c.fixture) b.body->DestroyFixture(c.fixture);
  c.fixture = nullptr;
  const Collider& col = *c.collider;

  // The shape in the body's frame; the body sits at its object's pose here.
  Affine2 m = c.object == b.owner
                  ? Affine2::Make({}, 0, b.scale)
                  : Affine2::Make(b.owner->Position(), b.owner->Rotation(), {1, 1}).Inverse() * c.object->WorldMatrix();
  // Box2D bodies have no scale, so it is baked into the shape. For a child object the inverse body
  // pose removes position and rotation: a body at (10, 0) and a child at (12, 0), both unrotated,
  // put the shape's origin at (2, 0).
  c.local = ApplyAffine(col.LocalShape(), m);
  c.trigger = col.IsTrigger();

  b2FixtureDef def;
  // Triggers get no density, so they add no mass to the body.
  def.density = c.trigger ? 0.0f : std::max(0.0f, col.Density());
  def.friction = std::max(0.0f, col.Friction());
  def.restitution = std::max(0.0f, col.Bounciness());
  def.isSensor = c.trigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  b2CircleShape circle;
  b2PolygonShape polygon;
  if (c.local.circle) {
    circle.m_p = ToB2(c.local.center);
    circle.m_radius = c.local.radius;
    def.shape = &circle;
  } else {
    // Box2D welds close vertices and rejects slivers; those get its smallest box instead.
    bool fine = true;
    float area2 = 0;
    for (size_t i = 0; i < 4; ++i) {
      // Edges must be longer than twice Box2D's slop, which is 0.01 with the default of 0.005. The
      // sum below is twice the signed area and rejects thin shapes whose edges are long enough.
      fine = fine && (c.local.v[(i + 1) % 4] - c.local.v[i]).Length() > 2 * b2_linearSlop;
      area2 += Vec2::Cross(c.local.v[i], c.local.v[(i + 1) % 4]);
    }
    fine = fine && area2 > 8 * b2_linearSlop * b2_linearSlop;
    if (fine) {
      b2Vec2 v[4];
      for (int i = 0; i < 4; ++i) v[i] = ToB2(c.local.v[static_cast<size_t>(i)]);
      polygon.Set(v, 4);
    } else {
      PhysicsBounds bb = c.local.Bounds();
      Vec2 h = (bb.hi - bb.lo) * 0.5f;
      // Each half extent is at least one slop, centred on the bounds. The record's own shape is
      // unchanged, so trigger and overlap tests still use the real outline.
      polygon.SetAsBox(std::max(h.x, b2_linearSlop), std::max(h.y, b2_linearSlop), ToB2((bb.lo + bb.hi) * 0.5f), 0);
    }
    def.shape = &polygon;
  }
  // Box2D clones the shape, so the local circle and polygon may go out of scope.
  c.fixture = b.body->CreateFixture(&def);
  // A rebuilt collider is still in the sweep order and keeps its place; adding it twice would pair
  // it with itself.
  if (!c.inSweep) {
    c.inSweep = true;
    sweepOrder.push_back(&c);
    ++sweepJoined;
  }
  c.rebuild = false;
  // The cache is checked against the body's transform, which a rebuild does not change, so it has
  // to be invalidated here.
  c.worldValid = false;
  c.dirty = true;
}

// Copies the object's world pose into the Box2D body and remembers the versions and parent frame
// it came from. SyncBody uses those to detect changes and WriteBack to convert back to local
// space.
void PhysicsWorld::Impl::TakePoseFromNode(PhysicsBodyRecord& b) {
  SceneObject& o = *b.owner;
  SceneObject* parent = o.Parent();
  b.ancestorsSig = PhysicsAncestorsSig(o);
  b.ownVersion = o.TransformVersion();
  b.hasParent = parent != nullptr;
  b.parentInverse = parent ? parent->WorldMatrix().Inverse() : Affine2{};
  b.parentRotation = parent ? parent->Rotation() : 0;
  Vec2 scale = o.LossyScale();
  if (!(scale == b.scale)) {
    // Every collider of the body is placed through the owner's scale.
    b.scale = scale;
    for (PhysicsColliderRecord* c : b.colliders) {
      // The flag keeps a collider from being queued twice; the fixtures are rebuilt at a later
      // flush.
      if (!c->rebuild) {
        c->rebuild = true;
        pendingColliders.push_back(c);
      }
    }
  }
  b2Vec2 p = ToB2(o.Position());
  float angle = o.Rotation() * kDegToRad;
  // An unchanged pose returns early, so a sleeping body is not woken for nothing.
  if (p == b.body->GetPosition() && angle == b.body->GetAngle()) return;
  b.body->SetTransform(p, angle);
  if (b.body->GetType() != b2_staticBody) {
    b.body->SetAwake(true);
  } else {
    // Box2D does not wake what a moved static body now touches.
    WakeDynamic wake;
    for (b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) world.QueryAABB(&wake, f->GetAABB(0));
  }
}

void PhysicsWorld::Impl::SyncBody(PhysicsBodyRecord& b) {
  SceneObject& o = *b.owner;
  bool moved = o.TransformVersion() != b.ownVersion;
  // The ancestor hash walks the whole chain, so it is computed when the object's own version gives
  // no answer. Checking both the old and the current parent also catches an object that has just
  // lost its parent.
  if (!moved && (b.hasParent || o.Parent())) moved = PhysicsAncestorsSig(o) != b.ancestorsSig;
  if (!moved) return;
  TakePoseFromNode(b);
  // A re-parented object may have come under another body.
  for (PhysicsColliderRecord* c : b.colliders) {
    if (!c->pending && PhysicsStructSig(*c->object) != c->structSig) Requeue(*c);
  }
}

void PhysicsWorld::Impl::SyncCollider(PhysicsColliderRecord& c) {
  SceneObject& o = *c.object;
  if (o.Layer() != c.layer) {
    c.layer = o.Layer();
    // Refilter makes Box2D check existing contacts against the mask again; the dirty flag does the
    // same for trigger pairs.
    c.fixture->Refilter();
    c.dirty = true;
  }
  // A collider on the body's own object moves with the body and is rescaled through
  // TakePoseFromNode, and a pending one is about to be resolved anyway.
  if (c.body->owner == &o || c.pending) return;
  uint64_t rel = PhysicsRelativeSig(o, c.body->owner);
  if (rel == c.relSig) return;
  c.relSig = rel;
  // A changed chain may lead to another body, so the collider is resolved again. If the objects
  // just moved relative to the body, the body stays and a new fixture is enough.
  if (PhysicsStructSig(o) != c.structSig) {
    Requeue(c);
  } else if (!c.rebuild) {
    c.rebuild = true;
    pendingColliders.push_back(&c);
  }
}

void PhysicsWorld::Impl::Requeue(PhysicsColliderRecord& c) {
  if (c.pending) return;
  c.pending = true;
  pendingColliders.push_back(&c);
}

// Brings physics up to date with the scene. The first flush gives queued components their bodies
// and fixtures so they can be checked; the second handles what those checks queued.
void PhysicsWorld::Impl::SyncAll() {
  Flush();
  for (auto& b : bodies) {
    if (!b->dead && b->body) SyncBody(*b);
  }
  for (auto& c : colliders) {
    if (!c->dead && c->fixture) SyncCollider(*c);
  }
  Flush();
}

void PhysicsWorld::Impl::MarkSubtree(SceneObject& root) {
  // A kept buffer: pooled objects switch on and off all the time.
  subtreeColliders.clear();
  root.GetComponentsInChildren<Collider>(subtreeColliders);
  for (Collider* col : subtreeColliders) {
    if (col->record_ && !col->record_->dead) Requeue(*col->record_);
  }
}

// Bodies come before colliders, because a new body can take over colliders below it. MarkSubtree
// queues these in time for the second half of the same flush.
void PhysicsWorld::Impl::Flush() {
  if (!pendingBodies.empty()) {
    // Swapped with a kept buffer, so neither list loses its storage.
    auto& list = resolvingBodies;
    list.clear();
    // Work queued while this list is being processed lands in the other buffer, so the loop's
    // iterators stay valid.
    list.swap(pendingBodies);
    for (PhysicsBodyRecord* b : list) {
      if (b->dead || !b->pending) continue;
      CreateBody(*b);
      MarkSubtree(*b->owner);  // its colliders may have belonged to another body
    }
  }
  if (!pendingColliders.empty()) {
    // Swapped with a kept buffer, so neither list loses its storage.
    auto& list = resolvingColliders;
    list.clear();
    list.swap(pendingColliders);
    // Serial order makes fixture creation independent of the order of requests, and puts
    // duplicates side by side for the unique call below.
    std::sort(list.begin(), list.end(),
              [](const PhysicsColliderRecord* l, const PhysicsColliderRecord* r) { return l->serial < r->serial; });
    list.erase(std::unique(list.begin(), list.end()), list.end());
    for (PhysicsColliderRecord* c : list) {
      if (c->dead) continue;
      if (c->pending) {
        Resolve(*c);
      } else if (c->rebuild && c->body) {
        BuildFixture(*c);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::Impl::ApplyMoves(float dt) {
  for (auto& owned : bodies) {
    PhysicsBodyRecord& b = *owned;
    if (b.dead || !b.body) continue;
    // Taken before the move request is applied, so WriteBack also notices a body that was placed
    // directly.
    b.preStepXf = b.body->GetTransform();
    if (b.rigidbody) ApplyMove(b, dt);
    // Kept for CollisionPass, which reports the speed of approach after the solver has already
    // changed the velocities.
    b.stepVelocity = b.body->GetLinearVelocity();
    b.stepAngular = b.body->GetAngularVelocity();
  }
}

void PhysicsWorld::Impl::ApplyMove(PhysicsBodyRecord& b, float dt) {
  Rigidbody& rb = *b.rigidbody;
  if (!rb.hasMovePosition_ && !rb.hasMoveRotation_) return;
  bool hasPos = rb.hasMovePosition_, hasRot = rb.hasMoveRotation_;
  // A request lasts for one step, and is dropped without effect on a static body.
  rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
  if (b.body->GetType() == b2_staticBody) return;

  b2Vec2 p = b.body->GetPosition();
  float angle = b.body->GetAngle();
  // The limit is two full turns, about 12.57 radians; an angle of 13 becomes about 0.43.
  if (std::fabs(angle) > 4 * b2_pi) {
    // Keep a spinning body's angle small so it keeps its precision.
    angle = std::remainder(angle, 2 * b2_pi);
    b.body->SetTransform(p, angle);
  }
  b2Vec2 dp = hasPos ? ToB2(rb.movePosition_) - p : b2Vec2(0, 0);
  float da = hasRot ? WrapAngle(rb.moveRotation_ - angle * kRadToDeg) * kDegToRad : 0.0f;
  // With Box2D's default limit of 2 units, a request 3 units away is placed at once. If either
  // part is too far, position and rotation are both set directly and the velocity is left as it
  // was.
  if (dp.LengthSquared() > b2_maxTranslationSquared || std::fabs(da) > b2_maxRotation) {
    // Box2D caps a step's travel: a far request is a placement.
    b.body->SetTransform(p + dp, angle + da);
    b.body->SetAwake(true);
    return;
  }
  if (hasPos) {
    // The body's own velocity is set aside and put back by FixedStep; the flag keeps a value
    // already saved from being overwritten.
    if (!b.restoreVelocity) b.savedVelocity = b.body->GetLinearVelocity();
    b.restoreVelocity = true;
    // The velocity that covers the distance in one step: 0.1 units with a step of 0.02 gives 5
    // units per second.
    b.body->SetLinearVelocity((1.0f / dt) * dp);
    b.body->SetAwake(true);
  }
  if (hasRot) {
    if (!b.restoreAngular) b.savedAngular = b.body->GetAngularVelocity();
    b.restoreAngular = true;
    b.body->SetAngularVelocity(da / dt);
    b.body->SetAwake(true);
  }
}

void PhysicsWorld::Impl::WriteBack() {
  for (auto& owned : bodies) {
    PhysicsBodyRecord& b = *owned;
    if (b.dead || !b.body || !b.rigidbody || b.body->GetType() == b2_staticBody) continue;
    const b2Transform& xf = b.body->GetTransform();
    // A body that did not move leaves its object untouched, so the transform version does not
    // change either.
    if (SameXf(xf, b.preStepXf)) continue;
    SceneObject& o = *b.owner;
    // In the parent's frame as it was when the body took its pose: a parent body that moved
    // in this step carries its children along afterwards.
    Vec2 p = FromB2(xf.p);
    o.SetLocalPosition(b.hasParent ? b.parentInverse.Apply(p) : p);
    if (xf.q.s != b.preStepXf.q.s || xf.q.c != b.preStepXf.q.c) {
      o.SetLocalRotation(WrapAngle(b.body->GetAngle() * kRadToDeg - b.parentRotation));
    }
    // Recording the version here stops the next sync from taking this write for a move made by the
    // scene.
    b.ownVersion = o.TransformVersion();
  }
  for (auto& owned : bodies) {
    PhysicsBodyRecord& b = *owned;
    // When a parent object was moved by its own body, the ancestor signature differs now, and the
    // child body takes its new world pose from the object. This needs all write-backs to be
    // finished, hence the second loop.
    if (!b.dead && b.body && b.hasParent) SyncBody(b);
  }
}

// Returns the shape cached in the record and recomputes it when the body's transform differs or a
// rebuild invalidated it. The collider must have a body and a fixture.
const PhysicsShape& PhysicsWorld::Impl::WorldShapeOf(PhysicsColliderRecord& c) {
  const b2Transform& xf = c.body->body->GetTransform();
  if (!c.worldValid || !SameXf(xf, c.worldXf)) {
    c.world = c.local.Transformed(FromB2(xf.p), xf.q.c, xf.q.s);
    c.bounds = c.world.Bounds();
    c.worldXf = xf;
    c.worldValid = true;
  }
  return c.world;
}

bool PhysicsWorld::Impl::Meets(const PhysicsColliderRecord& a, const PhysicsColliderRecord& b) const {
  if (a.body == b.body) return false;
  if (a.body->IsStatic() && b.body->IsStatic()) return false;
  return (masks[static_cast<size_t>(a.layer)] >> b.layer) & 1u;
}

// Finds overlapping pairs with at least one trigger and compares them with the last list.
// Undisturbed pairs are carried over, so exact tests run just for pairs in which a member moved or
// changed.
void PhysicsWorld::Impl::TriggerPass() {
  nextPairs.clear();
  // Sweep and prune over every collider's bounds, in last step's order along the longer
  // spread: from one step to the next the order barely changes, so sorting is nearly free.
  // Colliders join the order when their fixture is built and leave it here.
  const int ax = sweepAxis;
  size_t kept = 0;
  bool anyTrigger = false;
  float lo[2] = {FLT_MAX, FLT_MAX}, hi[2] = {-FLT_MAX, -FLT_MAX};
  sweep.resize(sweepOrder.size());
  for (size_t i = 0; i < sweepOrder.size(); ++i) {
    PhysicsColliderRecord* r = sweepOrder[i];
    if (r->dead || !r->fixture) {
      // Clearing the flag lets BuildFixture add the collider again if it later gets a new fixture.
      r->inSweep = false;
      continue;
    }
    // A moved body makes each of its colliders dirty, which puts their pairs through the overlap
    // test again.
    if (r->body->moved) r->dirty = true;
    if (r->dirty || !r->worldValid) WorldShapeOf(*r);
    const PhysicsBounds& b = r->bounds;
    Vec2 c = (b.lo + b.hi) * 0.5f;
    lo[0] = std::min(lo[0], c.x);
    hi[0] = std::max(hi[0], c.x);
    lo[1] = std::min(lo[1], c.y);
    hi[1] = std::max(hi[1], c.y);
    // The kept count is at most i, so entries are packed toward the front without overwriting one
    // that has not been read.
    SweepEntry& e = sweep[kept];
    e.lo = ax == 0 ? b.lo.x : b.lo.y;
    e.hi = ax == 0 ? b.hi.x : b.hi.y;
    e.lo2 = ax == 0 ? b.lo.y : b.lo.x;
    e.hi2 = ax == 0 ? b.hi.y : b.hi.x;
    e.rec = r;
    e.body = r->body;
    e.order = static_cast<uint32_t>(kept);
    e.layer = r->layer;
    e.trigger = r->trigger;
    e.dirty = r->dirty;
    e.isStatic = r->body->isStatic;
    anyTrigger = anyTrigger || r->trigger;
    sweepOrder[kept++] = r;
  }
  sweepOrder.resize(kept);
  sweep.resize(kept);

  // A pair of two colliders that neither moved nor changed keeps its state.
  for (const PhysicsPair& p : triggerPairs) {
    // Both members must be alive, have fixtures and be undisturbed. The scan below skips such
    // pairs, so none enters the list twice.
    if (!p.a->dead && !p.b->dead && p.a->fixture && p.b->fixture && !p.a->dirty && !p.b->dirty) nextPairs.push_back(p);
  }

  if (anyTrigger) {
    int other = 1 - ax;
    // The other axis must be clearly wider before the sweep turns: against a spread of 10 it needs
    // more than 15. Similar spreads therefore do not flip the axis back and forth.
    bool turned = hi[other] - lo[other] > 1.5f * (hi[ax] - lo[ax]);
    // Few joiners are sorted in place; many (or a new axis) are sorted from scratch.
    if (sweepResort || sweepJoined > 64) {
      // Stable through the last order, without the buffer std::stable_sort takes on every call.
      std::sort(sweep.begin(), sweep.end(), [](const SweepEntry& l, const SweepEntry& r) {
        return l.lo < r.lo || (l.lo == r.lo && l.order < r.order);
      });
    } else {
      // Insertion sort shifts only entries that are out of place, which is close to linear on an
      // order that barely changed. The strict comparison keeps equal entries in their previous
      // order.
      for (size_t i = 1; i < sweep.size(); ++i) {
        if (!(sweep[i].lo < sweep[i - 1].lo)) continue;
        SweepEntry e = sweep[i];
        size_t j = i;
        for (; j > 0 && e.lo < sweep[j - 1].lo; --j) sweep[j] = sweep[j - 1];
        sweep[j] = e;
      }
    }
    for (size_t i = 0; i < sweep.size(); ++i) sweepOrder[i] = sweep[i].rec;
    sweepJoined = 0;
    sweepResort = false;
    if (turned) {
      // The spread turned: sweep along the other axis from the next step on.
      sweepAxis = other;
      // The stored order belongs to the old axis, so the next step sorts from scratch.
      sweepResort = true;
    }

    // Each pair is met once, from the member that comes first in the sweep: a trigger looks
    // at everything after it, a moved solid at the triggers after it, a resting solid at the
    // moved triggers after it. The scans run over packed spans.
    spans.clear();
    triggerSpans.clear();
    dirtyTriggerSpans.clear();
    for (size_t i = 0; i < sweep.size(); ++i) {
      const SweepEntry& e = sweep[i];
      SweepSpan span{e.lo, e.hi, e.lo2, e.hi2, static_cast<uint32_t>(i), e.dirty};
      spans.push_back(span);
      if (!e.trigger) continue;
      triggerSpans.push_back(span);
      if (e.dirty) dirtyTriggerSpans.push_back(span);
    }
    // The last checks for a pair whose bounds overlap: different bodies, not both static, layers
    // that meet, and then the exact shapes. The cached world shapes were refreshed in the loop
    // above.
    auto consider = [&](const SweepEntry& a, const SweepEntry& b) {
      if (a.body == b.body || (a.isStatic && b.isStatic)) return;
      if (!((masks[static_cast<size_t>(a.layer)] >> b.layer) & 1u)) return;
      if (ShapesOverlap(a.rec->world, b.rec->world)) nextPairs.push_back(MakePair(a.rec, b.rec));
    };
    const size_t n = spans.size();
    size_t nextTrigger = 0, nextDirtyTrigger = 0;
    for (size_t i = 0; i < n; ++i) {
      while (nextTrigger < triggerSpans.size() && triggerSpans[nextTrigger].index <= i) ++nextTrigger;
      // Both cursors move forward with i to the first trigger after it, so earlier triggers are
      // not scanned again.
      while (nextDirtyTrigger < dirtyTriggerSpans.size() && dirtyTriggerSpans[nextDirtyTrigger].index <= i) {
        ++nextDirtyTrigger;
      }
      const SweepSpan a = spans[i];
      if (sweep[i].trigger) {
        // Entries are sorted by their low end, so the scan stops at the first one that starts
        // beyond this one's high end. With a high end of 2, an entry starting at 2 is still
        // checked and one at 2.1 ends the loop.
        for (size_t j = i + 1; j < n && spans[j].lo <= a.hi; ++j) {
          const SweepSpan& b = spans[j];
          if (!(a.dirty || b.dirty) || b.lo2 > a.hi2 || a.lo2 > b.hi2) continue;
          consider(sweep[i], sweep[j]);
        }
      } else {
        // A resting solid needs just the triggers that changed; its pairs with resting triggers
        // were carried over.
        const std::vector<SweepSpan>& list = a.dirty ? triggerSpans : dirtyTriggerSpans;
        for (size_t t = a.dirty ? nextTrigger : nextDirtyTrigger; t < list.size() && list[t].lo <= a.hi; ++t) {
          const SweepSpan& b = list[t];
          if (b.lo2 > a.hi2 || a.lo2 > b.hi2) continue;
          consider(sweep[i], sweep[b.index]);
        }
      }
    }
  }
  // Merge walks both lists in step and needs them in key order.
  std::sort(nextPairs.begin(), nextPairs.end(), ByKey);
  Merge(triggerPairs, nextPairs, true);
}

void PhysicsWorld::Impl::CollisionPass() {
  nextPairs.clear();
  for (b2Contact* k = world.GetContactList(); k; k = k->GetNext()) {
    // Box2D keeps a contact while the enlarged bounds overlap, so its existence alone does not
    // mean that the shapes touch.
    if (!k->IsTouching()) continue;
    PhysicsColliderRecord* ra = RecordOf(k->GetFixtureA());
    PhysicsColliderRecord* rb = RecordOf(k->GetFixtureB());
    PhysicsPair pair = MakePair(ra, rb);
    b2WorldManifold wm;
    k->GetWorldManifold(&wm);
    const b2Manifold* m = k->GetManifold();
    // Box2D's normal runs from fixture A to fixture B. If the serial order swapped the two, it is
    // turned so that it runs from pair.a to pair.b.
    bool flipped = pair.a != ra;
    Vec2 n = FromB2(wm.normal);
    pair.normal = flipped ? -n : n;
    pair.pointCount = std::min(m->pointCount, 2);
    for (int i = 0; i < pair.pointCount; ++i) pair.points[static_cast<size_t>(i)] = FromB2(wm.points[i]);
    // Velocities as they were when the bodies met, before the solver stopped them.
    b2Vec2 at = pair.pointCount > 0 ? wm.points[0] : k->GetFixtureA()->GetBody()->GetPosition();
    auto velocityAt = [&at](const PhysicsBodyRecord& b) {
      // The velocity at a point is the body's linear velocity plus its spin crossed with the arm
      // from the centre of mass.
      b2Vec2 r = at - b.body->GetWorldCenter();
      return b.stepVelocity + b2Cross(b.stepAngular, r);
    };
    pair.relativeVelocity = FromB2(velocityAt(*pair.b->body) - velocityAt(*pair.a->body));
    nextPairs.push_back(pair);
  }
  std::sort(nextPairs.begin(), nextPairs.end(), ByKey);
  Merge(solidPairs, nextPairs, false);
}

// Turns two sorted pair lists into events. A key found just in the old list is an exit, just in
// the new one an enter, in both a stay: old {1, 2} and new {2, 3} give exit 1, enter 3, stay 2.
void PhysicsWorld::Impl::Merge(std::vector<PhysicsPair>& old, std::vector<PhysicsPair>& next, bool trigger) {
  ContactKind enter = trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter;
  ContactKind stay = trigger ? ContactKind::TriggerStay : ContactKind::CollisionStay;
  ContactKind exit = trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit;
  // Exits first, then enters, then stays, each in pair order.
  for (int round = 0; round < 3; ++round) {
    size_t i = 0, j = 0;
    while (i < old.size() || j < next.size()) {
      if (j == next.size() || (i < old.size() && old[i].key < next[j].key)) {
        if (round == 0) {
          events.push_back({exit, old[i]});
          // The stored points date from the previous step, so an exit reports none.
          events.back().pair.pointCount = 0;
        }
        ++i;
      } else if (i == old.size() || next[j].key < old[i].key) {
        if (round == 1) events.push_back({enter, next[j]});
        ++j;
      } else {
        if (round == 2) events.push_back({stay, next[j]});
        ++i;
        ++j;
      }
    }
  }
  // The new list becomes the reference for the next step, and the old one's storage is reused as
  // scratch space.
  old.swap(next);
}

// Advances the pass number first, so colliders removed before this pass carry a lower number than
// those removed by its handlers. Movement is measured from the previous pass, so moves made
// between steps count too.
void PhysicsWorld::Impl::ContactPass() {
  ++pass;
  for (auto& owned : bodies) {
    PhysicsBodyRecord& b = *owned;
    if (b.dead || !b.body) continue;
    const b2Transform& xf = b.body->GetTransform();
    b.moved = !SameXf(xf, b.passXf);
    b.passXf = xf;
  }
  TriggerPass();
  CollisionPass();
  // Cleared after the trigger pass has read the flags; changes from now on count for the next
  // pass.
  for (PhysicsColliderRecord* c : sweepOrder) c->dirty = false;
}

void PhysicsWorld::Impl::FreeDead() {
  // Queued pointers to dead records go first, since the records are recycled below and would come
  // back as someone else's.
  std::erase_if(pendingBodies, [](const PhysicsBodyRecord* b) { return b->dead; });
  std::erase_if(pendingColliders, [](const PhysicsColliderRecord* c) { return c->dead; });
  if (deadColliders) {
    // Records that died since this pass began still owe their exits to the next pass.
    bool remain = false;
    size_t kept = 0;
    for (size_t i = 0; i < colliders.size(); ++i) {
      std::unique_ptr<PhysicsColliderRecord>& c = colliders[i];
      // A collider removed while the pass number is 5 gets its exits in pass 6 and is recycled at
      // the end of that step. One removed by a handler during pass 6 stays until pass 7.
      if (c->dead && c->deathPass < pass) {
        spareColliders.push_back(std::move(c));
        continue;
      }
      remain = remain || c->dead;
      if (kept != i) colliders[kept] = std::move(c);
      ++kept;
    }
    colliders.resize(kept);
    deadColliders = remain;
  }
  if (deadBodies) {
    size_t kept = 0;
    for (size_t i = 0; i < bodies.size(); ++i) {
      // Pairs refer to colliders, not bodies, and colliders drop their link when a body goes, so
      // dead bodies need no extra pass.
      if (bodies[i]->dead) {
        spareBodies.push_back(std::move(bodies[i]));
        continue;
      }
      if (kept != i) bodies[kept] = std::move(bodies[i]);
      ++kept;
    }
    bodies.resize(kept);
    deadBodies = false;
  }
}

void PhysicsWorld::Impl::Dispatch() {
  Engine* engine = Engine::TryGet();
  // Handlers run over a separate list, so the one being iterated is not the one that collects new
  // events.
  dispatching.swap(events);
  events.clear();
  if (engine) {
    for (const PhysicsEvent& ev : dispatching) {
      Deliver(ev, true);
      Deliver(ev, false);
    }
  }
  dispatching.clear();
}

// Sends one event to one side: first to the components on the collider's own object, then to those
// on its body's object if that is a different one.
void PhysicsWorld::Impl::Deliver(const PhysicsEvent& ev, bool sideA) {
  Engine& engine = Engine::Get();
  const PhysicsColliderRecord* self = sideA ? ev.pair.a : ev.pair.b;
  const PhysicsColliderRecord* other = sideA ? ev.pair.b : ev.pair.a;
  ContactEvent e;
  e.colliderId = other->colliderId;
  e.objectId = other->objectId;
  e.pointCount = ev.pair.pointCount;
  e.points = ev.pair.points;
  // The pair's normal runs from a to b, while a handler expects it to point from the other
  // collider toward itself, so side A gets it negated. The relative velocity is b minus a, which
  // already suits side A.
  e.normal = sideA ? -ev.pair.normal : ev.pair.normal;
  e.relativeVelocity = sideA ? ev.pair.relativeVelocity : -ev.pair.relativeVelocity;
  // Live records point at live objects; anything else is looked up by id, and again whenever
  // a handler has freed objects.
  auto resolve = [&] {
    if (!other->dead) {
      e.collider = other->collider;
      e.object = other->object;
      e.body = other->body ? other->body->rigidbody : nullptr;
    } else {
      e.collider = ComponentCast<Collider>(engine.FindComponent(other->colliderId));
      e.object = engine.FindObject(other->objectId);
      e.body = nullptr;
    }
    e.self = !self->dead ? self->collider : ComponentCast<Collider>(engine.FindComponent(self->colliderId));
  };
  resolve();
  uint64_t freed = freedObjects;
  auto deliverTo = [&](SceneObject* o, int objectId) {
    // The object and its component count are checked again on every round, because a handler may
    // add or remove components or free the object.
    for (size_t k = 0; o && k < o->Components().size(); ++k) {
      Component* comp = o->Components()[k].get();
      if (!comp->IsActiveAndEnabled()) continue;
      switch (ev.kind) {
        case ContactKind::TriggerEnter: comp->OnTriggerEnter(e); break;
        case ContactKind::TriggerStay: comp->OnTriggerStay(e); break;
        case ContactKind::TriggerExit: comp->OnTriggerExit(e); break;
        case ContactKind::CollisionEnter: comp->OnCollisionEnter(e); break;
        case ContactKind::CollisionStay: comp->OnCollisionStay(e); break;
        case ContactKind::CollisionExit: comp->OnCollisionExit(e); break;
      }
      // Some object was freed during the handler, so raw pointers may be stale. The receiver and
      // the event's pointers are looked up again; a receiver that is gone becomes null and ends
      // the loop.
      if (freedObjects != freed) {
        freed = freedObjects;
        o = engine.FindObject(objectId);
        resolve();
      }
    }
  };
  deliverTo(!self->dead ? self->object : engine.FindObject(self->objectId), self->objectId);
  if (self->bodyObjectId && self->bodyObjectId != self->objectId) {
    // The record may have moved to another body or died since the event was made. In that case the
    // object is found by the id stored in the record.
    bool live = !self->dead && self->body && self->body->ownerId == self->bodyObjectId;
    deliverTo(live ? self->body->owner : engine.FindObject(self->bodyObjectId), self->bodyObjectId);
  }
}

// ---------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : engine_(Engine::Get()), impl_(std::make_unique<Impl>(settings)) {
  if (engine_.Physics()) throw std::logic_error("only one PhysicsWorld may exist per engine");
  // Read before the world becomes current: a broken file leaves no half-made world behind.
  if (settings.loadLayerConfig && engine_.GetResources().Exists("Config/layers")) {
    if (auto config = engine_.GetResources().LoadJson("Config/layers")) LoadCollisionMatrix(*config);
  }
  engine_.SetPhysics(this);
  // Objects enabled before the world existed had no world to join, so the existing roots are
  // gathered now.
  engine_.ForEachRoot([this](SceneObject& root) { impl_->Adopt(root); });
}

PhysicsWorld::~PhysicsWorld() {
  // A second world whose constructor threw does not get here, and the check leaves another current
  // world alone.
  if (engine_.Physics() == this) engine_.SetPhysics(nullptr);
}

// Deliver watches this counter to learn that its pointers need another lookup.
void PhysicsWorld::ObjectFreed(SceneObject&) { ++impl_->freedObjects; }

Vec2 PhysicsWorld::Gravity() const { return FromB2(impl_->world.GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 gravity) { impl_->world.SetGravity(ToB2(Finite(gravity))); }

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (impl_->masks[static_cast<size_t>(a)] >> b) & 1u;
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
  return layer < 0 || layer >= kLayerCount ? 0 : impl_->masks[static_cast<size_t>(layer)];
}

// Writes both directions to keep the matrix symmetric: for layers 2 and 5 it changes bit 5 of row
// 2 and bit 2 of row 5. Layers out of range are ignored.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  auto& m = impl_->masks;
  if (collide) {
    m[static_cast<size_t>(a)] |= 1u << b;
    m[static_cast<size_t>(b)] |= 1u << a;
  } else {
    m[static_cast<size_t>(a)] &= ~(1u << b);
    m[static_cast<size_t>(b)] &= ~(1u << a);
  }
  for (auto& c : impl_->colliders) {
    if (c->dead || !c->fixture) continue;
    // Existing contacts are filtered again by Box2D, and the dirty flag makes the next trigger
    // pass test every pair afresh.
    c->fixture->Refilter();
    c->dirty = true;
  }
}

namespace {
using Pointer = nlohmann::json::json_pointer;
[[noreturn]] void FailLayerConfig(const std::string& file, const Pointer& where, const std::string& what) {
  throw ContentError(file, where.to_string(), what);
}
}  // namespace

// Reads and checks the whole configuration before it changes the first mask, so a malformed one
// throws ContentError and leaves the matrix as it was. Layer names come from the configuration if
// it has a list, otherwise from the engine.
void PhysicsWorld::LoadCollisionMatrix(const nlohmann::json& config, const std::string& file) {
  auto fail = [&file](const Pointer& where, const std::string& what) { FailLayerConfig(file, where, what); };
  if (!config.is_object()) fail(Pointer(), "expected an object with \"layers\" and \"collisions\"");
  std::array<std::string, kLayerCount> names;
  const auto layers = config.find("layers");
  if (layers != config.end() && layers->is_array()) {
    for (size_t i = 0; i < layers->size() && i < names.size(); ++i) {
      if ((*layers)[i].is_string()) names[i] = (*layers)[i].get<std::string>();
    }
  } else {
    for (int i = 0; i < kLayerCount; ++i) names[static_cast<size_t>(i)] = engine_.Layers().Name(i);
  }
  auto index = [&](const nlohmann::json& name, const Pointer& where) {
    if (!name.is_string()) fail(where, "expected a layer name, got " + JsonTypeName(name));
    const std::string& n = name.get_ref<const std::string&>();
    for (size_t i = 0; i < names.size(); ++i) {
      // Unnamed layers are left out of the search, so an empty name is reported as unknown instead
      // of matching the first gap.
      if (!n.empty() && names[i] == n) return static_cast<int>(i);
    }
    FailLayerConfig(file, where, "unknown layer \"" + n + "\"");
  };
  std::array<uint32_t, kLayerCount> allow;
  // A layer without an entry under collisions permits all layers, while an empty list permits
  // none.
  allow.fill(0xffffffffu);
  const auto collisions = config.find("collisions");
  if (collisions != config.end()) {
    const Pointer at("/collisions");
    if (!collisions->is_object()) fail(at, "expected an object of layer names to lists of layer names");
    for (const auto& [key, list] : collisions->items()) {
      int layer = index(nlohmann::json(key), at / key);
      if (!list.is_array()) fail(at / key, "expected a list of layer names, got " + JsonTypeName(list));
      uint32_t mask = 0;
      for (size_t i = 0; i < list.size(); ++i) mask |= 1u << index(list[i], at / key / i);
      allow[static_cast<size_t>(layer)] = mask;
    }
  }
  for (int a = 0; a < kLayerCount; ++a) {
    for (int b = 0; b < kLayerCount; ++b) {
      // Both layers must permit each other. If A lists B and B has no entry they meet; if B has a
      // list without A they do not.
      bool meets = ((allow[static_cast<size_t>(a)] >> b) & 1u) && ((allow[static_cast<size_t>(b)] >> a) & 1u);
      SetLayerCollision(a, b, meets);
    }
  }
}

void PhysicsWorld::FixedStep(float dt) {
  // Written this way, the test also turns away NaN along with zero and negative steps; the move
  // velocities divide by dt.
  if (!(dt > 0)) return;
  Impl& w = *impl_;
  w.SyncAll();
  w.ApplyMoves(dt);
  w.world.Step(dt, w.settings.velocityIterations, w.settings.positionIterations);
  w.WriteBack();
  w.ContactPass();
  // Velocities set for a move request last for the step alone. They are put back before the
  // handlers run, so a handler reads the body's own velocity and can change it without being
  // overwritten.
  for (auto& owned : w.bodies) {
    PhysicsBodyRecord& b = *owned;
    if (b.dead || !b.body) continue;
    if (b.restoreVelocity) b.body->SetLinearVelocity(b.savedVelocity);
    if (b.restoreAngular) b.body->SetAngularVelocity(b.savedAngular);
    b.restoreVelocity = b.restoreAngular = false;
  }
  w.Dispatch();
  // Comes last because Dispatch still reads dead records to deliver their exits.
  w.FreeDead();
}

// Makes transforms changed since the last step visible to queries, which by themselves flush
// queued joins and rebuilds but do not look for moved objects.
void PhysicsWorld::SyncTransforms() { impl_->SyncAll(); }

int PhysicsWorld::Impl::Query(const PhysicsShape& shape, const QueryFilter& f, const PhysicsColliderRecord* exclude,
                              std::span<Collider*> out) {
  std::vector<PhysicsColliderRecord*>& hits = queryHits;
  hits.clear();
  CollectFixtures collect(hits);
  // The tree holds enlarged bounds, so this yields candidates; the filter below ends with the
  // exact shape test.
  world.QueryAABB(&collect, ToAabb(shape.Bounds()));
  std::erase_if(hits, [&](PhysicsColliderRecord* r) {
    if (r->dead || !r->fixture) return true;
    // Colliders on the same body as the excluded one are left out too.
    if (exclude && (r == exclude || r->body == exclude->body)) return true;
    if (!((f.layerMask >> r->layer) & 1u)) return true;
    if (r->trigger && !f.includeTriggers) return true;
    return !ShapesOverlap(shape, WorldShapeOf(*r));
  });
  // The tree's order depends on its internal layout; sorting by serial gives a repeatable result.
  std::sort(hits.begin(), hits.end(),
            [](const PhysicsColliderRecord* l, const PhysicsColliderRecord* r) { return l->serial < r->serial; });
  // Hits beyond the size of the output are dropped, and the return value is the number written,
  // not the number found.
  size_t n = std::min(hits.size(), out.size());
  for (size_t i = 0; i < n; ++i) out[i] = hits[i]->collider;
  return static_cast<int>(n);
}

int PhysicsWorld::OverlapCircle(Vec2 center, float radius, const QueryFilter& filter, std::span<Collider*> out) {
  impl_->Flush();
  return impl_->Query(PhysicsShape::Circle(Finite(center), Finite(radius)), filter, nullptr, out);
}

int PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, const QueryFilter& filter,
                             std::span<Collider*> out) {
  impl_->Flush();
  return impl_->Query(PhysicsShape::Box(Finite(center), Finite(size), Finite(angleDegrees)), filter, nullptr, out);
}

int PhysicsWorld::OverlapCollider(const Collider& collider, const QueryFilter& filter, std::span<Collider*> out) {
  impl_->Flush();
  PhysicsColliderRecord* rec = collider.record_;
  // A collider out of physics has no hits, unlike Distance, which falls back to the object's
  // transform.
  if (!rec || !rec->fixture) return 0;
  PhysicsShape shape = impl_->WorldShapeOf(*rec);
  return impl_->Query(shape, filter, rec, out);
}

ColliderDistance PhysicsWorld::Distance(const Collider& a, const Collider& b) {
  impl_->Flush();
  PhysicsColliderRecord* ra = a.record_;
  PhysicsColliderRecord* rb = b.record_;
  if (ra && rb && ra->fixture && rb->fixture) return ShapeDistance(impl_->WorldShapeOf(*ra), impl_->WorldShapeOf(*rb));
  ColliderDistance d = ShapeDistance(a.WorldShape(), b.WorldShape());
  d.isValid = false;
  return d;
}

Vec2 PhysicsWorld::ClosestPoint(const Collider& collider, Vec2 point) {
  return collider.WorldShape().ClosestPoint(point);
}

// Answers from the pair lists of the last contact pass, so changes made since then do not show
// yet. A collider disabled and enabled again has a new serial and touches nothing until the next
// pass.
bool PhysicsWorld::IsTouching(const Collider& a, const Collider& b) const {
  const PhysicsColliderRecord* ra = a.record_;
  const PhysicsColliderRecord* rb = b.record_;
  if (!ra || !rb || ra == rb) return false;
  uint64_t key = ra->serial < rb->serial ? (static_cast<uint64_t>(ra->serial) << 32) | rb->serial
                                         : (static_cast<uint64_t>(rb->serial) << 32) | ra->serial;
  for (const auto* list : {&impl_->triggerPairs, &impl_->solidPairs}) {
    // The lists are sorted by key, which allows a binary search; the key is built as in MakePair,
    // lower serial first.
    auto it = std::lower_bound(list->begin(), list->end(), key,
                               [](const PhysicsPair& p, uint64_t k) { return p.key < k; });
    if (it != list->end() && it->key == key) return true;
  }
  return false;
}

int PhysicsWorld::BodyCount() const {
  int n = 0;
  // Counts the static bodies made for colliders without a Rigidbody as well, and skips dead
  // records awaiting reuse.
  for (auto& b : impl_->bodies) n += !b->dead;
  return n;
}

int PhysicsWorld::ColliderCount() const {
  int n = 0;
  for (auto& c : impl_->colliders) n += !c->dead;
  return n;
}

}  // namespace sw
