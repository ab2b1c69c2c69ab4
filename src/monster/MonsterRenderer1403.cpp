/*
 * Plays clips by index and runs a hit on two timers: one ends the body flash, the other clears the
 * state that IsHit reports. A new hit restarts both. The death clip's AniDieEnd event hides the
 * monster.
 */
#include "monster/MonsterRenderer1403.h"

#include "actor/ActorBase.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"

namespace sw {

void MonsterRenderer1403::Reflect(TypeBuilder<MonsterRenderer1403>& t) {
  MonsterRenderer::Reflect(t);
  t.Field("_animation", &MonsterRenderer1403::_animation)
      .Field("_aniName", &MonsterRenderer1403::_aniName)
      .Field("_body", &MonsterRenderer1403::_body);
}

void MonsterRenderer1403::Init() {
  ClipPlayer* clips = _animation.Get();
  if (clips && _dieHandler == 0) _dieHandler = clips->AddEventHandler("AniDieEnd", [this] { AniDieEnd(); });
  PlayAnimation(0);
}

void MonsterRenderer1403::OnDestroy() {
  if (ClipPlayer* clips = _animation.Get(); clips && _dieHandler != 0) clips->RemoveEventHandler(_dieHandler);
  _dieHandler = 0;
}

void MonsterRenderer1403::PlayAnimation(int index, std::function<void()> ac) {
  ClipPlayer* clips = _animation.Get();
  // A bad index leaves the current clip alone, and ac is not called.
  if (!clips || index < 0 || index >= static_cast<int>(_aniName.size())) return;
  clips->Play(_aniName[static_cast<size_t>(index)], std::move(ac));
}

void MonsterRenderer1403::SetFlash(bool on) {
  if (SpriteRenderer* body = _body.Get()) body->fillPhase = on ? 1.f : 0.f;
}

void MonsterRenderer1403::PlayHit(Vec3 hitPos) {
  MonsterRenderer::PlayHit(hitPos);
  _isHit = true;
  PlayAnimation(0);
  SetFlash(true);
  // A new hit replaces the pending timer: after hits at 0 and 0.1 s the flash ends at 0.3 s, not
  // at 0.2 s.
  CancelInvoke(kFlashTimer);
  Invoke(kFlashTimer, kFlashTime, [this] { SetFlash(false); });
  DoHitEffect(hitPos);
  // The hit state is extended the same way: hits at 0 and 0.3 s keep _isHit set until 0.8 s.
  CancelInvoke(kHitEndTimer);
  Invoke(kHitEndTimer, kHitTime, [this] { HitEnd(); });
}

void MonsterRenderer1403::HitEnd() { _isHit = false; }

void MonsterRenderer1403::PlayDie(Vec3 hitPos) {
  MonsterRenderer::PlayDie(hitPos);
  CancelAllInvokes();
  // The cancelled timers would have ended the flash and the hit, so both are reset by hand;
  // otherwise the body would stay lit during the death clip.
  SetFlash(false);
  _isHit = false;
  PlayAnimation(3);
  GEventManager::Instance().PostEvent(GEventKey::CAMERA_SHAKE);
}

void MonsterRenderer1403::AniDieEnd() {
  if (Actor) Actor->SetShow(false);
}

SW_REGISTER_COMPONENT(MonsterRenderer1403);

}  // namespace sw
