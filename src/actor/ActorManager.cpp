/*
 * Maps object ids to registered actors and answers spatial questions about them. An actor's key
 * must be the id of the object that carries its collider, since overlap queries turn each collider
 * hit back into an actor through that id. Circle, Box and ActorInCollider fill the shared buffer
 * _collisions, Collect filters it into the caller's list, and the closest and random picks choose
 * from the shared list _candidates. Walks that call into actors use a snapshot and check each one
 * against the registry first, because such a call may unregister others.
 */
#include "actor/ActorManager.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <span>

#include "actor/ActorCollider.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GGameConfig.h"

namespace sw {

void ActorManager::OnCreate() {
  _filter.includeTriggers = true;
  _actor_layer = GGameConfig::Instance().ActorLayer;
  // The lambda captures this, so OnSingletonDestroy has to remove the writer before the manager
  // goes away.
  _stateWriter = GetEngine().AddStateWriter([this](nlohmann::json& fields) { fields["actors"] = _dic_actors.size(); });
  AddEvent();
}

void ActorManager::OnSingletonDestroy() {
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
  _dic_actors.clear();
}

// ---- registration ----

void ActorManager::AddActor(ActorBase& actor) {
  const int key = actor.InstanceID();
  // One entry per actor: one registered again under a new key (its model was swapped) leaves
  // the old key, whose object may go first.
  if (actor._registeredKey != 0 && actor._registeredKey != key && GetActor(actor._registeredKey) == &actor) {
    _dic_actors.erase(actor._registeredKey);
  }
  // The last actor to register under a key wins; the earlier one is replaced without being told.
  _dic_actors[key] = &actor;
  actor._registeredKey = key;
}

bool ActorManager::GetActor(int id, ActorBase*& actor) const {
  actor = GetActor(id);
  return actor != nullptr;
}

ActorBase* ActorManager::GetActor(int id) const {
  auto it = _dic_actors.find(id);
  return it == _dic_actors.end() ? nullptr : it->second;
}

bool ActorManager::IsHasActor(int id) const { return _dic_actors.contains(id); }

// Erases whatever is stored under the actor's id, even another actor's entry; DeleteOwnEntry is
// the form that checks the owner.
bool ActorManager::DeleteActor(ActorBase& actor) { return DeleteActor(actor.InstanceID()); }

bool ActorManager::DeleteActor(int id) { return _dic_actors.erase(id) > 0; }

// If A and then B registered under key 7, removing A finds B there and leaves the entry alone.
void ActorManager::DeleteOwnEntry(const ActorBase& actor, int key) {
  auto it = _dic_actors.find(key);
  if (it != _dic_actors.end() && it->second == &actor) _dic_actors.erase(it);
}

void ActorManager::ClearActor() { _dic_actors.clear(); }

bool ActorManager::IsGrass(int id) const {
  const ActorBase* actor = GetActor(id);
  return actor && actor->ActorType == ActorBase::Type::Grass;
}

bool ActorManager::IsWallVertical(int id) const {
  const ActorBase* actor = GetActor(id);
  return actor && actor->ActorType == ActorBase::Type::WallVertical;
}

namespace {

// A snapshot of the registered actors: what they do when called may change the registry.
std::vector<ActorBase*> Snapshot(const std::unordered_map<int, ActorBase*>& actors) {
  std::vector<ActorBase*> out;
  out.reserve(actors.size());
  for (const auto& [key, actor] : actors) out.push_back(actor);
  return out;
}

}  // namespace

void ActorManager::SetAllActorToGameFinish() {
  for (ActorBase* actor : Snapshot(_dic_actors)) {
    // One that went during this walk has left the registry.
    if (GetActor(actor->_registeredKey) != actor) continue;
    // A dead actor stays Die; SetState would otherwise change it to GameFinish and run its
    // DoState.
    if (actor->ActorState != ActorBase::State::Die) actor->SetState(ActorBase::State::GameFinish);
  }
}

void ActorManager::ClearAllSoldier() {
  for (ActorBase* actor : Snapshot(_dic_actors)) {
    // One that another's Destroy took along has left the registry already.
    if (GetActor(actor->_registeredKey) == actor) actor->Destroy();
  }
  // Entries under keys an actor no longer answers to (its collider child changed) go too.
  _dic_actors.clear();
}

// ---- the game clock ----

void ActorManager::AddEvent() {
  GEventManager::Instance().AddAction(GEventKey::USER_TIME_SCALE, ZKAction(this, &ActorManager::EventTimeScaleUpdate));
}

void ActorManager::EventTimeScaleUpdate(const ZKEventArg& /*arg*/) {
  for (ActorBase* actor : Snapshot(_dic_actors)) {
    if (GetActor(actor->_registeredKey) == actor) actor->TimeScaleUpdate();
  }
}

// ---- overlap queries ----

bool ActorManager::Filter::Accepts(const ActorBase& actor) const {
  // Checked before the kind of filter, so no overlap query returns a dead actor, even when its
  // type is asked for. Actors in GameFinish still pass.
  if (actor.ActorState == ActorBase::State::Die) return false;
  switch (keep) {
    case Keep::Live:
      return true;
    case Keep::OfType:
      return actor.ActorType == type;
    case Keep::NotOfCamp:
      // The camp given is the one left out: passing Friendly keeps Enemy and Neutral actors.
      return actor.ActorCamp != camp;
  }
  return false;
}

PhysicsWorld* ActorManager::World() { return GetEngine().Physics(); }

// Reads the first `count` entries of _collisions, so it must run straight after the query that
// filled them, before another query overwrites the buffer.
void ActorManager::Collect(int count, const Filter& filter, ActorList& out) const {
  out.clear();
  // At most one allocation for a new list; a caller's grown list keeps its room.
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Collider* col = _collisions[static_cast<size_t>(i)];
    if (!col) continue;
    // Colliders whose object is not a registry key are dropped here. Nothing removes duplicates:
    // an actor is added once for each entry that leads to it.
    ActorBase* actor = GetActor(col->Object().InstanceId());
    if (actor && filter.Accepts(*actor)) out.push_back(actor);
  }
}

void ActorManager::Circle(Vec3 center, float radiu, const Filter& filter, ActorList& out) {
  PhysicsWorld* world = World();
  if (!world) {
    // Without a physics world the answer is an empty list; a reused list would otherwise still
    // show the previous hits.
    out.clear();
    return;
  }
  const int count = world->OverlapCircle(center.xy(), radiu, QueryFilter{_actor_layer, true}, _collisions);
  Collect(count, filter, out);
}

void ActorManager::Box(Vec3 center, Vec2 size, float angle, const Filter& filter, ActorList& out) {
  PhysicsWorld* world = World();
  if (!world) {
    out.clear();
    return;
  }
  const int count = world->OverlapBox(center.xy(), size, angle, QueryFilter{_actor_layer, true}, _collisions);
  Collect(count, filter, out);
}

void ActorManager::ActorInBox(Vec3 center, Vec2 size, float angle, ActorList& out) {
  Box(center, size, angle, Filter{}, out);
}

void ActorManager::ActorInBox(Vec3 center, Vec2 size, ActorBase::Type type, float angle, ActorList& out) {
  Box(center, size, angle, Filter{Keep::OfType, type}, out);
}

void ActorManager::ActorInCircle(Vec3 center, float radiu, ActorList& out) { Circle(center, radiu, Filter{}, out); }

void ActorManager::ActorInCircle(Vec3 center, float radiu, ActorBase::Type a_type, ActorList& out) {
  Circle(center, radiu, Filter{Keep::OfType, a_type}, out);
}

void ActorManager::ActorInCircle(Vec3 center, float radiu, ActorBase::Camp camp, ActorList& out) {
  Circle(center, radiu, Filter{Keep::NotOfCamp, ActorBase::Type::None, camp}, out);
}

void ActorManager::ActorInCollider(const Collider& col, uint32_t layer, ActorList& out) {
  PhysicsWorld* world = World();
  if (!world) {
    out.clear();
    return;
  }
  // The caller's layer replaces the actor layer used by the circle and box queries. Only the mask
  // changes per call; includeTriggers stays as OnCreate set it.
  _filter.layerMask = layer;
  const int count = world->OverlapCollider(col, _filter, _collisions);
  Collect(count, Filter{}, out);
}

// The forms that return a list build a new one on each call; the forms with `out` let a frequent
// caller reuse its storage.
ActorManager::ActorList ActorManager::ActorInBox(Vec3 center, Vec2 size, float angle) {
  ActorList out;
  ActorInBox(center, size, angle, out);
  return out;
}

ActorManager::ActorList ActorManager::ActorInBox(Vec3 center, Vec2 size, ActorBase::Type type, float angle) {
  ActorList out;
  ActorInBox(center, size, type, angle, out);
  return out;
}

ActorManager::ActorList ActorManager::ActorInCircle(Vec3 center, float radiu) {
  ActorList out;
  ActorInCircle(center, radiu, out);
  return out;
}

ActorManager::ActorList ActorManager::ActorInCircle(Vec3 center, float radiu, ActorBase::Type a_type) {
  ActorList out;
  ActorInCircle(center, radiu, a_type, out);
  return out;
}

ActorManager::ActorList ActorManager::ActorInCircle(Vec3 center, float radiu, ActorBase::Camp camp) {
  ActorList out;
  ActorInCircle(center, radiu, camp, out);
  return out;
}

ActorManager::ActorList ActorManager::ActorInCollider(const Collider& col, uint32_t layer) {
  ActorList out;
  ActorInCollider(col, layer, out);
  return out;
}

// ---- pick one ----

namespace {

// Aims at the nearest point of the collider, so a large actor is measured to its edge. From (0,
// 0), a circle of radius 2 centred at (5, 0) gives (3, 0), a distance of 3, and beats an actor
// without a collider standing 4 away.
Vec3 AimPoint(const ActorBase& actor, Vec3 from) {
  if (actor.ActorCollider) {
    Vec3 p = actor.ActorCollider->ClosePoint(from);
    p.z = 0;
    return p;
  }
  const Vec3 p = actor.GetPosition();
  return {p.x, p.y, 0};
}

}  // namespace

bool ActorManager::Closest(Vec3 pos, const ActorList& candidates, Vec3& target, ActorBase*& t_actor) const {
  target = {};
  t_actor = nullptr;
  float best = std::numeric_limits<float>::max();
  for (ActorBase* actor : candidates) {
    const Vec3 p = AimPoint(*actor, pos);
    const float d = Vec2::Distance(pos.xy(), p.xy());
    // The strict comparison keeps the earlier candidate on a tie: distances 5, 3, 3 pick the
    // second.
    if (d < best) {
      best = d;
      target = p;
      t_actor = actor;
    }
  }
  // A candidate at a distance no float can hold is still one: take the first.
  if (!t_actor && !candidates.empty()) {
    t_actor = candidates.front();
    target = AimPoint(*t_actor, pos);
  }
  return t_actor != nullptr;
}

bool ActorManager::PickRandom(Vec3 pos, const ActorList& candidates, Vec3& target, ActorBase*& t_actor) {
  target = {};
  t_actor = nullptr;
  // Returns before drawing, so an empty list does not advance the engine's random sequence.
  if (candidates.empty()) return false;
  // The upper bound has to be exclusive for the index to fit: three candidates need 0, 1 or 2.
  const int index = GetEngine().Random().Range(0, static_cast<int>(candidates.size()));
  t_actor = candidates[static_cast<size_t>(index)];
  target = AimPoint(*t_actor, pos);
  return true;
}

bool ActorManager::ClosestTarget(Vec3 pos, float radiu, ActorBase::Camp camp, Vec3& target, ActorBase*& t_actor) {
  // _candidates is overwritten by every pick, so its contents matter only until this call returns.
  // `camp` is the side to spare, not the side to look for.
  ActorInCircle(pos, radiu, camp, _candidates);
  return Closest(pos, _candidates, target, t_actor);
}

bool ActorManager::ClosestActor(Vec3 pos, float radiu, ActorBase::Type type, Vec3& target, ActorBase*& t_actor) {
  ActorInCircle(pos, radiu, type, _candidates);
  return Closest(pos, _candidates, target, t_actor);
}

bool ActorManager::RandomTarget(Vec3 pos, float radiu, ActorBase::Camp camp, Vec3& target, ActorBase*& t_actor) {
  ActorInCircle(pos, radiu, camp, _candidates);
  return PickRandom(pos, _candidates, target, t_actor);
}

bool ActorManager::RandomActor(Vec3 pos, float radiu, ActorBase::Type type, Vec3& target, ActorBase*& t_actor) {
  // Unlike the camp form, `type` names the actors wanted, and the others are filtered out.
  ActorInCircle(pos, radiu, type, _candidates);
  return PickRandom(pos, _candidates, target, t_actor);
}

}  // namespace sw
