#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "actor/ActorBase.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "shell/ZKSingletonMono.h"

namespace sw {

class Collider;
class ZKEventArg;

// The one place that knows every live actor, keyed by the engine id of the object that carries
// the actor's collider (ActorBase::InstanceID). Contact handlers turn the other collider into an
// actor through GetActor; area effects ask which live actors lie in a circle or a box. It also
// forwards the game clock's "USER_TIME_SCALE" to every actor. App-wide; the scene switch empties
// it and has it listen again after the bus is cleared.
//
// Queries are exact overlap tests on the actor layers (GGameConfig.ActorLayer) into one fixed
// buffer of 100 colliders; beyond 100 the answer is silently incomplete. Dead actors are never
// reported, nor hidden ones (inactive objects take no part in physics). Results are copied out
// before returning, so a caller may query again, or kill actors, while walking them. Each query
// has a form that fills a caller's vector (cleared first, its capacity kept) and so allocates
// nothing once the vector has grown.
//
// The registry adds "actors" (the number registered) to the trace's state line.
class ActorManager : public ZKSingletonMono<ActorManager> {
 public:
  static constexpr int kCollisionSlots = 100;
  using ActorList = std::vector<ActorBase*>;

  // ---- registration ----
  // Replaces whatever was registered under the actor's key.
  void AddActor(ActorBase& actor);
  bool GetActor(int id, ActorBase*& actor) const;
  // The actor under `id`, or null.
  ActorBase* GetActor(int id) const;
  bool IsHasActor(int id) const;
  bool DeleteActor(ActorBase& actor);
  bool DeleteActor(int id);
  void ClearActor();
  size_t ActorCount() const { return _dic_actors.size(); }
  bool IsGrass(int id) const;
  bool IsWallVertical(int id) const;
  // Every registered actor that is not dead leaves the fight.
  void SetAllActorToGameFinish();
  // Destroys every registered actor, the role included; the registry is empty afterwards.
  void ClearAllSoldier();

  // ---- the game clock ----
  // Listens to "USER_TIME_SCALE" (once, however often it is called).
  void AddEvent();
  // Calls TimeScaleUpdate on every registered actor; the argument is ignored.
  void EventTimeScaleUpdate(const ZKEventArg& arg);

  // ---- overlap queries: live actors touching a shape, in the order physics reports them ----
  // An object with two colliders in the shape is listed twice. Angles in degrees.
  ActorList ActorInBox(Vec3 center, Vec2 size, float angle);
  ActorList ActorInBox(Vec3 center, Vec2 size, ActorBase::Type type, float angle);
  ActorList ActorInCircle(Vec3 center, float radiu);
  ActorList ActorInCircle(Vec3 center, float radiu, ActorBase::Type a_type);
  // Actors of every camp but `camp`.
  ActorList ActorInCircle(Vec3 center, float radiu, ActorBase::Camp camp);
  // The shape of `col` on the layers of `layer`, triggers included; never `col`'s own body.
  ActorList ActorInCollider(const Collider& col, uint32_t layer);

  void ActorInBox(Vec3 center, Vec2 size, float angle, ActorList& out);
  void ActorInBox(Vec3 center, Vec2 size, ActorBase::Type type, float angle, ActorList& out);
  void ActorInCircle(Vec3 center, float radiu, ActorList& out);
  void ActorInCircle(Vec3 center, float radiu, ActorBase::Type a_type, ActorList& out);
  void ActorInCircle(Vec3 center, float radiu, ActorBase::Camp camp, ActorList& out);
  void ActorInCollider(const Collider& col, uint32_t layer, ActorList& out);

  // ---- pick one: true when a candidate existed. `target` is the point of the chosen actor's
  // collider closest to `pos` (z = 0); on false (0, 0, 0) and no actor ----
  // The nearest live actor of another camp than `camp`; ties keep the first reported.
  bool ClosestTarget(Vec3 pos, float radiu, ActorBase::Camp camp, Vec3& target, ActorBase*& t_actor);
  // The nearest live actor of type `type`.
  bool ClosestActor(Vec3 pos, float radiu, ActorBase::Type type, Vec3& target, ActorBase*& t_actor);
  // One of the same candidates, uniformly at random (a draw only when there is a candidate).
  bool RandomTarget(Vec3 pos, float radiu, ActorBase::Camp camp, Vec3& target, ActorBase*& t_actor);
  bool RandomActor(Vec3 pos, float radiu, ActorBase::Type type, Vec3& target, ActorBase*& t_actor);

  uint32_t ActorLayer() const { return _actor_layer; }

 protected:
  void OnCreate() override;
  void OnSingletonDestroy() override;

 private:
  friend class ActorBase;
  // Removes the entry under `key` when it is `actor`'s.
  void DeleteOwnEntry(const ActorBase& actor, int key);

  enum class Keep { Live, OfType, NotOfCamp };
  struct Filter {
    Keep keep = Keep::Live;
    ActorBase::Type type = ActorBase::Type::None;
    ActorBase::Camp camp = ActorBase::Camp::Friendly;
    bool Accepts(const ActorBase& actor) const;
  };
  PhysicsWorld* World();
  void Collect(int count, const Filter& filter, ActorList& out) const;
  void Circle(Vec3 center, float radiu, const Filter& filter, ActorList& out);
  void Box(Vec3 center, Vec2 size, float angle, const Filter& filter, ActorList& out);
  bool Closest(Vec3 pos, const ActorList& candidates, Vec3& target, ActorBase*& t_actor) const;
  bool PickRandom(Vec3 pos, const ActorList& candidates, Vec3& target, ActorBase*& t_actor);

  std::unordered_map<int, ActorBase*> _dic_actors;
  std::array<Collider*, kCollisionSlots> _collisions{};
  QueryFilter _filter;
  uint32_t _actor_layer = 0;
  // The pick-one queries gather their candidates here.
  ActorList _candidates;
  int _stateWriter = 0;
};

}  // namespace sw
