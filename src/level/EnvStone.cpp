/*
 * Makes a stone react to weapons and break when its state turns to Die. OnTriggerEnter filters the
 * contact, then OnWeaponStrike plays the reaction; EnvStone4 changes only the filter. The contact
 * handlers themselves take no life from the stone.
 */
#include "level/EnvStone.h"

#include "actor/ActorCollider.h"
#include "actor/ActorManager.h"
#include "fx/SpriteFillColor.h"
#include "platform/core/ComponentRegistry.h"
#include "tables/GTableObstacle.h"
#include "platform/core/Reflect.h"
#include "platform/physics/ContactEvent.h"
#include "platform/render/ClipPlayer.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"

namespace sw {

namespace {

// Null when there is no registry, when it has no actor for the id, or when the actor is not a
// weapon.
ActorBase* WeaponOf(const ContactEvent& ev) {
  ActorManager* registry = ActorManager::Existing();
  ActorBase* other = registry ? registry->GetActor(ev.objectId) : nullptr;
  return other && other->ActorType == ActorBase::Type::Weapon ? other : nullptr;
}

}  // namespace

void EnvStone::OnTableReady(const GTable::Obstacle& row) { _star = DrawStar(row); }

void EnvStone::OnTriggerEnter(const ContactEvent& ev) {
  if (!IsStarted() || IsDie() || IsHitGuard()) return;
  // Runs ahead of the weapon test, so touches by other things reach it too.
  BeHit();
  if (ActorBase* weapon = WeaponOf(ev)) OnWeaponStrike(*weapon);
}

void EnvStone::OnWeaponStrike(ActorBase& weapon) {
  // The combo event and the sound answer friendly weapons only; the flash, the clip and the
  // effects follow a strike by either camp.
  if (weapon.ActorCamp == Camp::Friendly) {
    GEventManager::Instance().PostEvent(GEventKey::COMBO_TIME_REDUCE);
    PlaySound(GTable::AudioID::Stone);
  }
  DoCollision();
  ShowStrikeEffects(weapon);
}

void EnvStone::ShowStrikeEffects(ActorBase& weapon) {
  if (_effectColls.empty()) return;
  const Vec3 centre = GetPosition();
  const Vec3 at = weapon.ActorCollider ? weapon.ActorCollider->ClosePoint(centre) : weapon.GetPosition();
  for (GTable::EffectID id : _effectColls) AddEffect(id, at);
}

void EnvStone::PlayClip(const std::string& name) {
  if (ClipPlayer* player = _animation.Get(); player && !name.empty()) player->Play(name);
}

void EnvStone::DoCollision() {
  if (SpriteFillColor* fill = _fillColor.Get()) fill->FillStart(0.2f);
  PlayClip(_aniCollision);
}

void EnvStone::DoDie() {
  if (SpriteFillColor* fill = _fillColor.Get()) fill->FillStart(0.2f);
  PlayClip(_aniDie);
}

void EnvStone::DoState() {
  if (ActorState != State::Die) return;
  PlaySound(GTable::AudioID::Stone);
  if (ActorCollider) ActorCollider->EnableCollider(false);
  DoDie();
  // The stone stays for 0.7 s so the die clip can play, while the stars drop at once.
  Invoke(kDestroySelf, 0.7f, [this] { DestroySelf(); });
  DropStars(_star);
}

void EnvStone4::OnTriggerEnter(const ContactEvent& ev) {
  // There is no hit guard and no BeHit here, so a friendly weapon gets a reaction on each new
  // contact and other weapons get none.
  if (!IsStarted() || IsDie()) return;
  ActorBase* weapon = WeaponOf(ev);
  if (weapon && weapon->ActorCamp == Camp::Friendly) OnWeaponStrike(*weapon);
}

SW_REGISTER_COMPONENT(EnvStone);
SW_REGISTER_COMPONENT(EnvStone4);

}  // namespace sw
