/*
 * Alternates waiting with a short walk and a fan of bullets. OnUpdate counts game time while the
 * actor is Idle and starts the move clip; the clip's event, or OnUpdate itself when the clip
 * cannot play, calls AnimationMoveEvent, which walks and fires. Init must run first, since it
 * loads the numbers and hooks the event; DoState ends the walk on death and OnDestroy unhooks the
 * event.
 */
#include "monster/MonsterSkill1303.h"

#include <string>

#include "actor/ActorMove.h"
#include "bullet/BulletBase.h"
#include "bullet/BulletManager.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterChase.h"
#include "monster/MonsterSkillParam.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableMonster.h"
#include "userdata/GUserData.h"

namespace sw {

void MonsterSkill1303::Reflect(TypeBuilder<MonsterSkill1303>& t) {
  t.Field("_animation", &MonsterSkill1303::_animation).Field("_aniMove", &MonsterSkill1303::_aniMove);
}

void MonsterSkill1303::Init() {
  const MonsterSkillParam param(Actor);
  _speed = param.Float("Speed");
  _moveInterval = param.Float("MoveInterval");
  _moveTime = param.Float("MoveTime");
  _bulletAngle = param.Floats("BulletAngle");
  _timer = 0;
  // A non-zero _handler means the event is already hooked; a second hook would walk and fire twice
  // per clip.
  if (ClipPlayer* clips = _animation.Get(); clips && _handler == 0) {
    _handler = clips->AddEventHandler("AnimationMoveEvent", [this] { AnimationMoveEvent(); });
  }
}

void MonsterSkill1303::OnDestroy() {
  if (ClipPlayer* clips = _animation.Get(); clips && _handler != 0) clips->RemoveEventHandler(_handler);
  _handler = 0;
}

void MonsterSkill1303::OnUpdate(float /*dt*/) {
  // An interval of 0 or less switches the moves off; without this check every frame would start
  // one.
  if (!Actor || Actor->ActorState != ActorBase::State::Idle || _moveInterval <= 0) return;
  GUserData* hub = GUserData::Running();
  _timer += hub ? hub->DTime().TimeDelta() : 0.f;
  if (_timer < _moveInterval) return;
  // One move a frame; a long frame keeps what is left but no more than one interval's worth.
  _timer -= _moveInterval;
  // With an interval of 2, a timer at 7 drops to 5 and is cut to 2, so the next frame moves once
  // more and the backlog is gone.
  if (_timer > _moveInterval) _timer = _moveInterval;
  ClipPlayer* clips = _animation.Get();
  // The move clip ends back on the idle clip, the player's first.
  if (!clips || !clips->Play(_aniMove, [clips] { clips->Play(0); })) AnimationMoveEvent();
}

void MonsterSkill1303::AnimationMoveEvent() {
  // Only Die blocks the event, so a clip begun in Idle still walks and fires if the actor has
  // since entered another state.
  if (!Actor || Actor->ActorState == ActorBase::State::Die) return;
  ++_moves;
  if (ActorMove* move = Actor->ActorMove) {
    move->Move({0, -1});
    // A stop left over from the previous move would otherwise cut this one short.
    CancelInvoke(kStopTimer);
    Invoke(kStopTimer, _moveTime, [this] {
      if (Actor && Actor->ActorMove) Actor->ActorMove->StopMove();
    });
  }
  BulletManager* bullets = BulletManager::Instance();
  if (!bullets) return;
  const Vec3 at = Actor->GetPosition();
  // An empty angle list walks without firing. An angle of 90 gives the direction (-1, 0) and a
  // start half a unit to the left.
  for (float angle : _bulletAngle) {
    const Vec2 dir = Rotate({0, 1}, angle);
    BulletBase::Info info;
    info.OwerID = Actor->InstanceID();
    info.Camp = Actor->ActorCamp;
    info.Position = Vec3(at.xy() + dir * kMuzzle);
    info.Direction = Vec3(dir);
    info.Speed = _speed;
    const auto* monster = ComponentCast<MonsterActor>(Actor);
    info.Atk = monster && monster->Row() ? monster->Row()->ATK : 0;
    bullets->AddBullet(GTable::BulletID::Monster1101, info);
  }
}

void MonsterSkill1303::DoState() {
  if (!Actor || Actor->ActorState != ActorBase::State::Die) return;
  // The pending stop has no work left, as the walk is ended right here.
  CancelInvoke(kStopTimer);
  if (Actor->ActorMove) Actor->ActorMove->StopMove();
}

SW_REGISTER_COMPONENT(MonsterSkill1303);

}  // namespace sw
