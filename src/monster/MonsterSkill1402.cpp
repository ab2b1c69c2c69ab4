/*
 * Runs a shooting cycle around one reused bubble. A timer calls ShotBullet, which only starts the
 * clip; the clip's events then launch the bubble and restore the resting clip. The bubble's hit
 * callback sets the timer for the next shot, so the cycle waits for the bubble's outcome and not
 * for a fixed period. Init builds all these links and DoState cuts the cycle on death.
 */
#include "monster/MonsterSkill1402.h"

#include <stdexcept>

#include "actor/ActorRender.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterBullet1402.h"
#include "monster/MonsterShield1402.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void MonsterSkill1402::Reflect(TypeBuilder<MonsterSkill1402>& t) {
  t.Field("_prefabBullet", &MonsterSkill1402::_prefabBullet)
      .Field("_tranBulletPosition", &MonsterSkill1402::_tranBulletPosition)
      .Field("_shield", &MonsterSkill1402::_shield)
      .Field("_aniShotIndex", &MonsterSkill1402::_aniShotIndex)
      .Field("_bulletTime", &MonsterSkill1402::_bulletTime);
}

void MonsterSkill1402::Init() {
  if (!Actor) return;
  if (MonsterShield1402* shield = _shield.Get()) shield->SetCamp(Actor->ActorCamp);
  // A repeated Init keeps the bubble it has and only renews the callbacks below.
  if (!_bullet) {
    SceneObject* o = GetEngine().Instantiate(_prefabBullet, Actor->Object().Parent());
    _bullet = o ? o->GetComponent<MonsterBullet1402>() : nullptr;
    // Fails at setup, because the lines below use _bullet without a check.
    if (!_bullet) throw std::runtime_error("Monster1402: the bubble template '" + _prefabBullet + "' is missing or has no MonsterBullet1402");
    _bulletObject = ObjectRef(o);
    o->SetActive(false);
  }
  _bullet->TranOwner = _tranBulletPosition.Get();
  _bullet->ActionAttack = [this](int target, Vec3 hit) {
    // The blow goes first and the next shot is timed from it; a turret that is dead by then
    // schedules nothing.
    DoWeaponAttack(target, hit);
    if (Actor && !Actor->IsDie()) Invoke(kShotTimer, _bulletTime, [this] { ShotBullet(); });
  };
  _bullet->ActionBackEnd = [this] {
    // A bubble batted home: the turret takes the blow and stays silent.
    if (Actor && _bullet) Actor->BeAttack(1, Vec3(_bullet->Object().Position()), ActorBase::Type::Bullet);
  };
  // The player is sought on this object and its parents first, then below the actor.
  ClipPlayer* clips = Object().GetComponentInParent<ClipPlayer>();
  if (!clips && Actor) clips = Actor->Object().GetComponentInChildren<ClipPlayer>();
  _clips = Ref<ClipPlayer>(clips);
  // Hooked once only; a second pair of handlers would launch the bubble twice per clip.
  if (clips && _shotHandler == 0) {
    _shotHandler = clips->AddEventHandler("AniShot", [this] { AniShot(); });
    _shotEndHandler = clips->AddEventHandler("AniShotEnd", [this] { AniShotEnd(); });
  }
  // Drops a shot still pending from an earlier Init, so that just one timer runs.
  CancelInvoke(kShotTimer);
  Invoke(kShotTimer, _bulletTime, [this] { ShotBullet(); });
}

void MonsterSkill1402::OnDestroy() {
  if (ClipPlayer* clips = _clips.Get()) {
    clips->RemoveEventHandler(_shotHandler);
    clips->RemoveEventHandler(_shotEndHandler);
  }
  _shotHandler = _shotEndHandler = 0;
  // The bubble is a sibling: it goes with its turret.
  if (SceneObject* o = _bulletObject.Get()) GetEngine().Destroy(o);
}

void MonsterSkill1402::ShotBullet() {
  // The turret may have died between the scheduling and this call.
  if (!Actor || Actor->IsDie()) return;
  if (Actor->ActorRender) Actor->ActorRender->PlayAnimation(_aniShotIndex);
}

void MonsterSkill1402::AniShot() {
  if (!Actor || Actor->IsDie() || !_bullet) return;
  SceneObject* from = _tranBulletPosition.Get();
  // Without a muzzle object the bubble starts at the actor's own position.
  _bullet->StartAction(Vec3(from ? from->Position() : Actor->Object().Position()));
}

void MonsterSkill1402::AniShotEnd() {
  if (Actor && Actor->ActorRender && !Actor->IsDie()) Actor->ActorRender->PlayAnimation(1);
}

void MonsterSkill1402::DoState() {
  if (!Actor || !Actor->IsDie()) return;
  // Timers go first, so no shot can start after the bubble has been ended.
  CancelAllInvokes();
  // State None marks a bubble that is not in play and needs no End.
  if (_bullet && _bullet->CurrentState() != MonsterBullet1402::State::None) _bullet->End();
}

SW_REGISTER_COMPONENT(MonsterSkill1402);

}  // namespace sw
