/*
 * Plays a boss's clips by index, flashes its sprites on a hit and deals damage on contact. The
 * entrance clip's AniShowEnd event leads to the idle clip and ActionShowEnd, while a hit's second
 * timer leads to HitEnd and ActionAniEnd. A death cancels the timers, so an ActionAniEnd still
 * pending is not raised.
 */
#include "monster/MonsterRenderer5101.h"

#include "actor/ActorCollider.h"
#include "actor/ActorManager.h"
#include "monster/MonsterActor.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "tables/GTableMonster.h"

namespace sw {

void MonsterRenderer5101::Reflect(TypeBuilder<MonsterRenderer5101>& t) {
  MonsterRenderer::Reflect(t);
  t.Field("_animation", &MonsterRenderer5101::_animation)
      .Field("_aniName", &MonsterRenderer5101::_aniName)
      .Field("_fillColors", &MonsterRenderer5101::_fillColors);
}

void MonsterRenderer5101::DealContactDamage(ActorBase* self, int actorID, Vec3 hitPoint) {
  // PlayDie switches the collider on, so contacts may still come after death; this check keeps the
  // dead body from hurting the role.
  if (!self || self->ActorState == ActorBase::State::Die || self->ActorState == ActorBase::State::GameFinish) return;
  const ActorManager* registry = ActorManager::Existing();
  ActorBase* other = registry ? registry->GetActor(actorID) : nullptr;
  if (!other || other->ActorType != ActorBase::Type::Role || other->ActorCamp == self->ActorCamp) return;
  const auto* monster = ComponentCast<MonsterActor>(self);
  // A monster without a table row strikes for 0, and BeAttack still runs.
  const int atk = monster && monster->Row() ? monster->Row()->ATK : 0;
  other->BeAttack(atk, hitPoint, ActorBase::Type::Monster);
}

void MonsterRenderer5101::Init() {
  ClipPlayer* clips = _animation.Get();
  // The check for 0 keeps a repeated Init from adding a second handler, which would shake the
  // camera and raise ActionShowEnd twice.
  if (clips && _showHandler == 0) _showHandler = clips->AddEventHandler("AniShowEnd", [this] { AniShowEnd(); });
  SetFlash(false);
  PlayAnimation(0);
}

void MonsterRenderer5101::OnDestroy() {
  if (ClipPlayer* clips = _animation.Get(); clips && _showHandler != 0) clips->RemoveEventHandler(_showHandler);
  _showHandler = 0;
}

void MonsterRenderer5101::AniShowEnd() {
  GEventManager::Instance().PostEvent(GEventKey::CAMERA_SHAKE);
  // A monster killed during its entrance keeps its death clip, but ActionShowEnd is still raised.
  if (!Actor || !Actor->IsDie()) PlayAnimation(1);
  if (ActionShowEnd) ActionShowEnd();
}

void MonsterRenderer5101::PlayAnimation(int index, std::function<void()> ac) {
  ClipPlayer* clips = _animation.Get();
  if (!clips || index < 0 || index >= static_cast<int>(_aniName.size())) return;
  clips->Play(_aniName[static_cast<size_t>(index)], std::move(ac));
}

void MonsterRenderer5101::DoActorCollision(int actorID, Vec3 hitPoint) { DealContactDamage(Actor, actorID, hitPoint); }

void MonsterRenderer5101::SetFlash(bool on) {
  for (const Ref<SpriteRenderer>& r : _fillColors) {
    if (SpriteRenderer* s = r.Get()) s->fillPhase = on ? 1.f : 0.f;
  }
}

void MonsterRenderer5101::PlayHit(Vec3 hitPos) {
  MonsterRenderer::PlayHit(hitPos);
  _isHit = true;
  SetFlash(true);
  // Both timers restart with each hit: after hits at 0 and 0.1 s the flash ends at 0.3 s and
  // HitEnd runs at 0.35 s.
  CancelInvoke(kFlashTimer);
  Invoke(kFlashTimer, kFlashTime, [this] { SetFlash(false); });
  DoHitEffect(hitPos);
  CancelInvoke(kHitEndTimer);
  Invoke(kHitEndTimer, kHitTime, [this] { HitEnd(); });
}

void MonsterRenderer5101::HitEnd() {
  // Cleared before the callback, so code run by ActionAniEnd already sees IsHit as false.
  _isHit = false;
  if (ActionAniEnd) ActionAniEnd();
}

void MonsterRenderer5101::PlayDie(Vec3 hitPos) {
  MonsterRenderer::PlayDie(hitPos);
  CancelAllInvokes();
  // The timer that would have ended the flash is gone, so it is ended here.
  SetFlash(false);
  _isHit = false;
  PlayAnimation(3);
  if (Actor && Actor->ActorCollider) Actor->ActorCollider->EnableCollider(true);
}

SW_REGISTER_COMPONENT(MonsterRenderer5101);

}  // namespace sw
