/*
 * Takes one pooled minion through repeated lives: Init loads the settings, ShowPlay puts it on the
 * field, OnUpdate alternates standing and walking, and DoState ends the life. _curTime counts game
 * time within the present _state and returns to 0 at each change. The direction is chosen when a
 * walk starts, so a role that moves meanwhile is followed only from the next walk on. _isEnded
 * lets a death be handled once per ShowPlay.
 */
#include "monster/MonsterSkill5105.h"

#include <cmath>

#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "actor/ActorMove.h"
#include "actor/ActorRender.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterChase.h"
#include "monster/MonsterSkillParam.h"
#include "pickup/DropManager.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableMonster.h"
#include "userdata/GUserData.h"

namespace sw {

void MonsterSkill5105::Reflect(TypeBuilder<MonsterSkill5105>& t) {
  t.Field("_tranRender", &MonsterSkill5105::_tranRender).Field("_nodeHeart", &MonsterSkill5105::_nodeHeart);
}

void MonsterSkill5105::Init() {
  const MonsterSkillParam param(Actor);
  _tData.StopTime = param.Float("StopTime");
  _tData.MoveTime = param.Float("MoveTime");
  _tData.MoveSpeed = param.Float("MoveSpeed");
  if (Actor && Actor->ActorMove) Actor->ActorMove->SetMoveSpeed(_tData.MoveSpeed);
  if (SceneObject* heart = _nodeHeart.Get()) heart->SetActive(false);
}

// Undoes what the last life left behind before the minion is seen again. It begins in Stop with
// the clock at 0, so it stands for StopTime before its first walk; when no role is found it keeps
// its old facing.
void MonsterSkill5105::ShowPlay(Vec3 pos, bool isHeart) {
  if (!Actor) return;
  auto* monster = ComponentCast<MonsterActor>(Actor);
  // A minion taken again fights with its full life.
  if (Actor->ActorAttribute && monster && monster->Row()) Actor->ActorAttribute->Init(monster->Row()->HP, monster->Row()->ATK);
  if (monster) monster->IsHitGuard = false;
  Actor->SetState(ActorBase::State::Idle);
  Actor->SetShow(true);
  if (Actor->ActorCollider) Actor->ActorCollider->EnableCollider(true);
  if (Actor->ActorMove) {
    Actor->ActorMove->StopMove();
    Actor->ActorMove->ResetRetreatSpeed();
  }
  _curTime = 0;
  _state = State::Stop;
  _isEnded = false;
  Actor->SetPosition(pos);
  Vec3 role;
  if (MonsterRoleTarget(pos, role)) UpdateRendererDirection(Vec3((role.xy() - pos.xy()).Normalized()));
  if (SceneObject* heart = _nodeHeart.Get()) heart->SetActive(isHeart);
  // DoState decides on the drop by this flag and not by whether the heart node is visible.
  _isHasHeart = isHeart;
  if (Actor->ActorRender) Actor->ActorRender->PlayAnimation(0);
}

// Hiding is enough here, because ShowPlay restores life, state, collider and timers; a hidden
// minion is also skipped by OnUpdate.
void MonsterSkill5105::Reset() {
  if (Actor) Actor->SetShow(false);
}

void MonsterSkill5105::UpdateRendererDirection(Vec3 dir) {
  SceneObject* render = _tranRender.Get();
  // A zero vector has no angle, so the facing stays as it was.
  if (!render || (dir.x == 0 && dir.y == 0)) return;
  render->SetLocalRotation(Vec2::SignedAngle(Vec2(1, 0), dir.xy()));
  // Walking leftward it turns over rather than walking upside down.
  const Vec2 s = render->LocalScale();
  // For direction (-1, 0) the half turn alone would leave the sprite on its head; scale (1, 1)
  // becomes (1, -1) and rights it. Taking the absolute value first keeps a second leftward call
  // from flipping it back.
  render->SetLocalScale(Vec2(s.x, dir.x < 0 ? -std::fabs(s.y) : std::fabs(s.y)));
}

void MonsterSkill5105::OnUpdate(float /*dt*/) {
  if (!Actor || Actor->ActorState != ActorBase::State::Idle || !Actor->IsActorShow()) return;
  GUserData* data = GUserData::Running();
  _curTime += data ? data->DTime().TimeDelta() : 0.f;
  if (_state == State::Stop) {
    if (_curTime <= _tData.StopTime) return;
    // The surplus is dropped, not carried over: with StopTime 1, a clock of 1.03 starts the walk
    // at 0.
    _curTime = 0;
    _state = State::Move;
    Vec3 role;
    const Vec3 at = Actor->GetPosition();
    if (MonsterRoleTarget(at, role)) {
      const Vec2 dir = (role.xy() - at.xy()).Normalized();
      if (Actor->ActorMove) Actor->ActorMove->Move(dir);
      UpdateRendererDirection(Vec3(dir));
    }
    if (Actor->ActorRender) Actor->ActorRender->PlayAnimation(1);
  } else if (_curTime > _tData.MoveTime) {
    _curTime = 0;
    _state = State::Stop;
    if (Actor->ActorMove) Actor->ActorMove->StopMove();
    if (Actor->ActorRender) Actor->ActorRender->PlayAnimation(0);
  }
}

void MonsterSkill5105::DoState() {
  if (!Actor) return;
  if (Actor->ActorState == ActorBase::State::GameFinish) {
    if (Actor->ActorMove) Actor->ActorMove->StopMove();
    return;
  }
  if (Actor->ActorState != ActorBase::State::Die || _isEnded) return;
  // Set before anything else, so a further call in the Die state drops no second heart and raises
  // no second ActionEnd.
  _isEnded = true;
  if (Actor->ActorMove) Actor->ActorMove->StopMove();
  if (_isHasHeart) {
    _isHasHeart = false;
    SceneObject* heart = _nodeHeart.Get();
    // The heart falls from where it was carried, or from the actor's position if the node is gone.
    const Vec3 at = heart ? Vec3(heart->Position()) : Actor->GetPosition();
    if (DropManager* drops = DropManager::Instance()) drops->AddDrop(GTable::DropID::Heart, at);
    if (heart) heart->SetActive(false);
  }
  // Comes last because the receiver may give the minion away, and a new ShowPlay would rewrite the
  // fields used above.
  if (ActionEnd) ActionEnd(this);
}

SW_REGISTER_COMPONENT(MonsterSkill5105);

}  // namespace sw
