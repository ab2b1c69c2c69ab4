/*
 * Ties an actor's components, state and registry entry together. Creation registers the actor, and
 * InitActorComponent later finds the components and points them back at it. A blow enters through
 * BeAttack, goes to the attribute component, and may come back as SetState(Die), which calls the
 * death listeners and then DoState before the hit or death effect is chosen. Registry removal goes
 * through DeleteOwnEntry, so an entry taken over by another actor survives.
 */
#include "actor/ActorBase.h"

#include <algorithm>

#include "actor/ActorAttribute.h"
#include "actor/ActorBuff.h"
#include "actor/ActorCollider.h"
#include "actor/ActorManager.h"
#include "actor/ActorMove.h"
#include "actor/ActorRender.h"
#include "actor/ActorSkill.h"
#include "actor/ActorUI.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"

namespace sw {

int ActorBase::DieAction::Add(std::function<void(ActorBase&)> listener) {
  const int id = nextId_++;
  // An empty listener is not stored but still uses up an id, so the id returned for it matches
  // nothing in Remove.
  if (listener) listeners_.push_back({id, std::move(listener)});
  return id;
}

void ActorBase::DieAction::Remove(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void ActorBase::DieAction::Invoke(ActorBase& actor) {
  // Ids grow as listeners are added: those present now are the ones below `end`.
  const int end = nextId_;
  // Ids start at 1, so 0 lies below them all.
  int last = 0;
  for (;;) {
    // Searches from the start each round, because a listener may grow or shrink the vector and
    // invalidate iterators. With ids 1, 2, 3 (`end` is 4), if 1 removes 2 and adds 4, the next
    // call goes to 3 and 4 waits for the next death.
    auto next = std::find_if(listeners_.begin(), listeners_.end(),
                             [&](const Listener& l) { return l.id > last && l.id < end; });
    if (next == listeners_.end()) return;
    last = next->id;
    // A copy: the listener may remove itself, or clear the list, while it runs.
    std::function<void(ActorBase&)> fn = next->fn;
    fn(actor);
  }
}

void ActorBase::OnCreate() { ManagerAdd(); }

void ActorBase::OnDestroy() {
  // Only the key it registered under: the object below that InstanceID() reads may be gone.
  if (ActorManager* registry = ActorManager::Existing()) registry->DeleteOwnEntry(*this, _registeredKey);
  _registeredKey = 0;
}

void ActorBase::ManagerAdd() {
  if (ActorManager* registry = ActorManager::Instance()) registry->AddActor(*this);
}

void ActorBase::ManagerRemove() {
  ActorManager* registry = ActorManager::Existing();
  if (!registry) return;
  registry->DeleteOwnEntry(*this, _registeredKey);
  // The current id can differ from the registered key once the model has been swapped, so both are
  // tried.
  registry->DeleteOwnEntry(*this, InstanceID());
}

void ActorBase::Destroy() {
  // The object is only queued for destruction here, so ManagerRemove can still read its id
  // afterwards.
  GetEngine().Destroy(&Object());
  ManagerRemove();
}

void ActorBase::EnableShow(bool isShow) { Object().SetActive(isShow); }

void ActorBase::SetShow(bool isShow) { Object().SetActive(isShow); }

bool ActorBase::IsActorShow() const { return Object().ActiveSelf(); }

int ActorBase::InstanceID() const { return Object().InstanceId(); }

void ActorBase::InitActorComponent() {
  SceneObject& node = Object();
  ActorAttribute = node.GetComponentInChildren<sw::ActorAttribute>();
  ActorSkill = node.GetComponentInChildren<sw::ActorSkill>();
  ActorRender = node.GetComponentInChildren<sw::ActorRender>();
  ActorUI = node.GetComponentInChildren<sw::ActorUI>();
  ActorCollider = node.GetComponentInChildren<sw::ActorCollider>();
  ActorBuff = node.GetComponentInChildren<sw::ActorBuff>();
  ActorMove = node.GetComponentInChildren<sw::ActorMove>();
  if (ActorAttribute) ActorAttribute->Actor = this;
  if (ActorSkill) ActorSkill->Actor = this;
  if (ActorRender) ActorRender->Actor = this;
  if (ActorUI) ActorUI->Actor = this;
  if (ActorCollider) ActorCollider->Actor = this;
  if (ActorBuff) ActorBuff->Actor = this;
  if (ActorMove) ActorMove->Actor = this;
}

void ActorBase::SetCamp(Camp camp) { ActorCamp = camp; }

void ActorBase::SetState(State state) {
  if (state == ActorState) return;
  // Stored before the listeners run: they see the new state, and one that sets Die again returns
  // at the check above.
  ActorState = state;
  if (state == State::Die && ActionDie.HasListeners()) ActionDie.Invoke(*this);
  DoState();
}

void ActorBase::SetPosition(Vec3 pos) { Object().SetPosition(pos.xy()); }

Vec3 ActorBase::GetPosition() const { return Vec3(Object().Position()); }

bool ActorBase::IsCanBeAttack() const { return !ActorCollider || ActorCollider->IsEnable(); }

void ActorBase::BeAttack(int damage, Vec3 hitPoint, Type /*actorType*/) {
  // An actor that has left the fight must not die a second time and drop its rewards again.
  if (ActorState == State::Die || ActorState == State::GameFinish) return;
  // This may move the actor to Die, so the state is read again below. With Life 10, a blow of 4
  // leaves 6 and plays the hit; a blow of 10 leaves 0 and plays the death.
  if (ActorAttribute) ActorAttribute->BeAttack(damage);
  if (ActorSkill) ActorSkill->BeAttack();
  if (ActorRender) {
    if (ActorState == State::Die) {
      ActorRender->PlayDie(hitPoint);
    } else {
      ActorRender->PlayHit(hitPoint);
    }
  }
}

SW_REGISTER_COMPONENT(ActorBase);

}  // namespace sw
