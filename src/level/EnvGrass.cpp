/*
 * Mows or shakes a tuft according to what enters its trigger. OnTriggerEnter sorts the contact: a
 * friendly weapon sets the Die state, for which DoState swaps the tuft for its flying blades,
 * drops the stars drawn at start-up and schedules the end; other contacts go to DoAnimation.
 */
#include "level/EnvGrass.h"

#include "actor/ActorCollider.h"
#include "actor/ActorManager.h"
#include "level/EnvGrassFly.h"
#include "platform/core/ComponentRegistry.h"
#include "tables/GTableObstacle.h"
#include "platform/core/Reflect.h"
#include "platform/physics/ContactEvent.h"
#include "platform/render/ClipPlayer.h"
#include "role/RoleManager.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"

namespace sw {

void EnvGrass::Reflect(TypeBuilder<EnvGrass>& t) {
  EnvActor::Reflect(t);
  t.Field("_animation", &EnvGrass::_animation)
      .Field("_nodeRenderer", &EnvGrass::_nodeRenderer)
      .Field("_nodeFly", &EnvGrass::_nodeFly);
}

void EnvGrass::OnTableReady(const GTable::Obstacle& row) {
  _star = DrawStar(row);
  _flyNodes.clear();
  if (SceneObject* fly = _nodeFly.Get()) {
    // Gathered before the node is switched off; DoState later plays the blades from this list.
    fly->GetComponentsInChildren<EnvGrassFly>(_flyNodes);
    fly->SetActive(false);
  }
}

void EnvGrass::OnTriggerEnter(const ContactEvent& ev) {
  // Nothing counts before start-up has read the row.
  if (!IsStarted() || IsDie() || IsHitGuard()) return;
  BeHit();
  ActorManager* registry = ActorManager::Existing();
  // An object that is no registered actor gives null here and just shakes the tuft.
  ActorBase* other = registry ? registry->GetActor(ev.objectId) : nullptr;
  if (other && other->ActorType == Type::Weapon && other->ActorCamp == Camp::Friendly) {
    PlaySound(GTable::AudioID::Grass);
    GEventManager::Instance().PostEvent(GEventKey::COMBO_TIME_ADD);
    SetState(State::Die);
    if (RoleManager* roles = RoleManager::Instance()) roles->DoEquipFactor(GTable::EquipFactor::MowGrass);
    return;
  }
  DoAnimation();
}

void EnvGrass::DoAnimation() {
  // Drops the pending reset, so the half second counts from the latest shake: shaken at 0 and 0.3
  // s, the sway slows down at 0.8 s, not at 0.5 s.
  CancelInvoke(kEedAnimationSpeed);
  if (ClipPlayer* player = _animation.Get()) player->speed = 5;
  Invoke(kEedAnimationSpeed, 0.5f, [this] { EedAnimationSpeed(); });
}

void EnvGrass::EedAnimationSpeed() {
  if (ClipPlayer* player = _animation.Get()) player->speed = 1;
}

void EnvGrass::DoState() {
  if (ActorState != State::Die) return;
  if (ActorCollider) ActorCollider->EnableCollider(false);
  CancelInvoke(kEedAnimationSpeed);
  if (SceneObject* tuft = _nodeRenderer.Get()) tuft->SetActive(false);
  if (SceneObject* fly = _nodeFly.Get()) fly->SetActive(true);
  // Matches the delay of DestroySelf below; a longer fade would be cut off.
  for (EnvGrassFly* blade : _flyNodes) blade->Play(0.5f);
  Invoke(kDestroySelf, 0.5f, [this] { DestroySelf(); });
  DropStars(_star);
}

SW_REGISTER_COMPONENT(EnvGrass);

}  // namespace sw
