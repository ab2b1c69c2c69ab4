/*
 * Shows the minion's hits and death, and holds the contact damage check as a free function that
 * other renderers can call too. DoActorCollision passes its own Actor and the touched actor's id
 * there. The hit and death methods run the base version first and then add the flash handling and
 * effects.
 */
#include "monster/MonsterRenderer5105.h"

#include "actor/ActorManager.h"
#include "fx/SpriteFillColor.h"
#include "monster/MonsterActor.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "tables/GTableMonster.h"

namespace sw {

void MonsterContactDamage(ActorBase* self, int actorID, Vec3 hitPoint) {
  auto* monster = ComponentCast<MonsterActor>(self);
  // Only a monster with a table row and in the Idle state deals damage, so the ATK read below has
  // a row to come from.
  if (!monster || !monster->Row() || monster->ActorState != ActorBase::State::Idle) return;
  ActorManager* registry = ActorManager::Existing();
  ActorBase* other = registry ? registry->GetActor(actorID) : nullptr;
  // An id the registry does not know, an actor that is not a role and a role of the same camp take
  // no damage.
  if (!other || other->ActorType != ActorBase::Type::Role || other->ActorCamp == monster->ActorCamp) return;
  other->BeAttack(monster->Row()->ATK, hitPoint, ActorBase::Type::Monster);
}

void MonsterRenderer5105::Reflect(TypeBuilder<MonsterRenderer5105>& t) {
  MonsterRenderer::Reflect(t);
  t.Field("_animation", &MonsterRenderer5105::_animation)
      .Field("_aniName", &MonsterRenderer5105::_aniName)
      .Field("_fillColor", &MonsterRenderer5105::_fillColor);
}

void MonsterRenderer5105::DoActorCollision(int actorID, Vec3 hitPoint) { MonsterContactDamage(Actor, actorID, hitPoint); }

void MonsterRenderer5105::PlayAnimation(int index, std::function<void()> ac) {
  ClipPlayer* clips = _animation.Get();
  if (!clips || index < 0 || index >= static_cast<int>(_aniName.size())) return;
  clips->Play(_aniName[static_cast<size_t>(index)], std::move(ac));
}

void MonsterRenderer5105::PlayHit(Vec3 hitPos) {
  MonsterRenderer::PlayHit(hitPos);
  if (SpriteFillColor* fill = _fillColor.Get()) fill->FillStart(kFlashTime);
  DoHitEffect(hitPos);
}

void MonsterRenderer5105::PlayDie(Vec3 hitPos) {
  MonsterRenderer::PlayDie(hitPos);
  // Ends a flash the killing hit may have left running.
  if (SpriteFillColor* fill = _fillColor.Get()) fill->FillEnd();
  DoDieEffect(hitPos);
}

SW_REGISTER_COMPONENT(MonsterRenderer5105);

}  // namespace sw
