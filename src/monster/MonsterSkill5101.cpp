/*
 * Runs a boss that hops after the rising arena and fires on each landing. OnUpdate polls
 * CheckMove, which starts the move tween; the tween's callback is Land, which calls DoBullet and
 * so AddBullet for each angle. _is_move is held from take-off to landing and keeps hops from
 * overlapping. Separately, BeAttack and DoState start the DropDot routine, with _isDropping
 * letting one run at a time. Init must come first, since it reads the settings and finds or adds
 * the tween that hops and PlayPass use.
 */
#include "monster/MonsterSkill5101.h"

#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "bullet/BulletManager.h"
#include "fx/ActionJump.h"
#include "fx/ActionMove.h"
#include "fx/EffectManager.h"
#include "level/EnvManager.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterRenderer5101.h"
#include "monster/MonsterSkillParam.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "tables/GTableMonster.h"
#include "userdata/GUserData.h"

namespace sw {

void MonsterSkill5101::Reflect(TypeBuilder<MonsterSkill5101>& t) {
  t.Field("_tranDot", &MonsterSkill5101::_tranDot).Field("_jump", &MonsterSkill5101::_jump);
}

// The cut at 2.5 makes hops alternate between two columns per side: 3 goes to 2, 2 goes back to 3,
// and likewise -3 to -2 to -3. A start at exactly 0 counts as the right side and goes to 3.
float MonsterSkill5101::HopX(float x) {
  if (x < -2.5f) return -2;
  if (x < 0) return -3;
  if (x < 2.5f) return 3;
  return 2;
}

void MonsterSkill5101::Init() {
  _tData = {};
  const MonsterSkillParam param(Actor);
  _tData.TopDistance = param.Float("TopDistance");
  _tData.MoveDistance = param.Float("MoveDistance");
  _tData.MoveTime = param.Float("MoveTime");
  _tData.BulletSpeed = param.Float("BulletSpeed");
  _tData.BulletAngle = param.Floats("BulletAngle");
  const auto* monster = ComponentCast<MonsterActor>(Actor);
  // The half is kept as an int, so an HP of 101 gives 50. Without a table row it is 0, and
  // BeAttack then reacts only once Life has reached 0.
  _damagedLife = monster && monster->Row() ? monster->Row()->HP / 2 : 0;
  if (Actor) {
    _move = Actor->Object().GetComponent<ActionMove>();
    if (!_move) _move = &Actor->Object().AddComponent<ActionMove>();
    // CheckMove and PlayPass both give the tween world positions, so it must not read them as
    // local ones.
    _move->SetIsWorldSpace(true);
  }
  _actorRenderer = monster ? ComponentCast<MonsterRenderer5101>(monster->ActorRender) : nullptr;
  if (_actorRenderer) {
    _actorRenderer->ActionShowEnd = [this] {
      // The flag is set before the listener is called, so a listener that asks IsShowEnd already
      // gets true.
      _isShowEnd = true;
      if (ActionShowEnd) ActionShowEnd();
      if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::Cai);
    };
  }
  _isShowEnd = false;
  _isDisappear = false;
  _isCheckMove = false;
  _is_move = false;
  _isInPosun = false;
  _isDropping = false;
}

// The order of the tests matters because the flags overlap: _isCheckMove stays true during a hop,
// and the actor is still in GameFinish once _isDisappear is set. The more specific answer is
// therefore tested first.
std::string_view MonsterSkill5101::SkillStateName() const {
  if (_isDisappear) return "Gone";
  if (Actor && Actor->ActorState == ActorBase::State::GameFinish) return "Pass";
  if (_is_move) return "Hop";
  if (_isCheckMove) return "Check";
  return _isShowEnd ? "Wait" : "Entrance";
}

bool MonsterSkill5101::InFight() const {
  return Actor && Actor->ActorState != ActorBase::State::Die && Actor->ActorState != ActorBase::State::GameFinish &&
         Actor->ActorState != ActorBase::State::None;
}

void MonsterSkill5101::OnUpdate(float /*dt*/) {
  if (!_isCheckMove || !InFight() || GetEngine().FrameCount() % 5 != 0) return;
  CheckMove();
}

void MonsterSkill5101::CheckMove() {
  // Only a live stomper hops, and only when the frame has pulled ahead: one that is ahead of
  // the top edge waits for it.
  if (_is_move || !InFight() || !_move) return;
  EnvManager* arena = EnvManager::Instance();
  if (!arena) return;
  const Vec2 p = Actor->Object().Position();
  if (arena->WallTop() - p.y < _tData.TopDistance) return;
  // Set before the tween starts and cleared in Land, so the polls in between can't start a second
  // hop. The collider is off for the same span.
  _is_move = true;
  if (Actor->ActorCollider) Actor->ActorCollider->EnableCollider(false);
  // From (-3, 4) with a MoveDistance of 5 the hop ends at (-2, 9).
  const Vec3 to(HopX(p.x), p.y + _tData.MoveDistance, 0);
  _move->Play(ActionMove::ActionType::SINGLE, Vec3(p), to, _tData.MoveTime, false, [this] { Land(); });
  if (ActionJump* jump = _jump.Get()) {
    const Vec3 local(jump->Object().LocalPosition());
    // Start and end are the same local point, so this tween adds only height while _move does the
    // travelling. Both take MoveTime, which brings the model down as the hop ends.
    jump->Play(local, local, kJumpHeight, _tData.MoveTime);
  }
  Trace& trace = GetEngine().GetTrace();
  if (trace.IsOpen()) {
    trace.Write("monster", {{"family", 5101}, {"instance", Actor->InstanceID()}, {"hop", "start"}, {"x", p.x},
                            {"y", p.y}, {"toX", to.x}, {"toY", to.y}});
  }
}

void MonsterSkill5101::Land() {
  _is_move = false;
  if (!Actor) return;
  const Vec2 p = Actor->Object().Position();
  if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(GTable::EffectID::Landing_1, Vec2(p.x, p.y + 0.5f));
  // A stomper killed in the air lands without firing.
  if (InFight()) DoBullet();
  // PlayPass switches the collider off, so a landing in GameFinish must not switch it on again.
  if (Actor->ActorCollider && Actor->ActorState != ActorBase::State::GameFinish) Actor->ActorCollider->EnableCollider(true);
  GEventManager::Instance().PostEvent(GEventKey::CAMERA_SHAKE);
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::Cai);
  Trace& trace = GetEngine().GetTrace();
  if (trace.IsOpen()) {
    trace.Write("monster", {{"family", 5101}, {"instance", Actor->InstanceID()}, {"hop", "land"}, {"x", p.x}, {"y", p.y}});
  }
}

void MonsterSkill5101::DoBullet() {
  // An angle of 0 fires straight down; angles of -20, 0 and 20 give three bullets. An empty list
  // fires none.
  for (const float angle : _tData.BulletAngle) AddBullet(Vec3(Rotate(Vec2(0, -1), angle)));
}

void MonsterSkill5101::AddBullet(Vec3 dir) {
  BulletManager* bullets = BulletManager::Instance();
  if (!bullets || !Actor) return;
  const auto* monster = ComponentCast<MonsterActor>(Actor);
  BulletBase::Info info;
  info.OwerID = Actor->InstanceID();
  info.Camp = Actor->ActorCamp;
  // The bullet starts half a unit out along its direction: from (2, 9) going straight down it
  // appears at (2, 8.5).
  info.Position = Vec3(Actor->GetPosition().xy() + dir.xy() * 0.5f);
  info.Direction = dir;
  info.Speed = _tData.BulletSpeed;
  info.Atk = monster && monster->Row() ? monster->Row()->ATK : 0;
  bullets->AddBullet(GTable::BulletID::Monster5101, info);
}

void MonsterSkill5101::BeAttack() {
  // _isInPosun makes this happen once per Init. Life equal to the threshold counts: with 100 HP
  // the blow that leaves exactly 50 triggers it.
  if (_isInPosun || !Actor || !Actor->ActorAttribute || Actor->ActorAttribute->Life > _damagedLife) return;
  _isInPosun = true;
  // A killing blow plays the death clip instead.
  if (_actorRenderer && !Actor->IsDie()) _actorRenderer->PlayAnimation(2);
  if (!_isDropping) StartRoutine(DropDot());
}

void MonsterSkill5101::DoState() {
  if (!Actor || !Actor->IsDie()) return;
  // Death starts its own run of dots if the one begun at half life is over; if that is still
  // going, it simply carries on.
  if (!_isDropping) StartRoutine(DropDot());
}

// Drops ten dots 0.2 seconds apart, about two seconds in all. The position is read anew for each
// dot, so the trail follows a boss that is hopping or leaving.
Routine MonsterSkill5101::DropDot() {
  _isDropping = true;
  for (int i = 0; i < kDots; ++i) {
    if (Actor && Actor->ActorRender) {
      const Vec3 at(_tranDot ? _tranDot->Position() : Actor->Object().Position());
      Actor->ActorRender->DropGroundDot(at);
    }
    co_await WaitSeconds{kDotInterval};
  }
  _isDropping = false;
}

// The state changes to GameFinish before the tween starts, so InFight is already false and no new
// hop can take over _move. Without an Actor it returns and `end` is not called.
void MonsterSkill5101::PlayPass(std::function<void()> end) {
  _isCheckMove = false;
  _isDisappear = false;
  if (!Actor) return;
  Actor->SetState(ActorBase::State::GameFinish);
  // Out of the fight: nothing touches it any more.
  if (Actor->ActorCollider) Actor->ActorCollider->EnableCollider(false);
  const Vec3 from = Actor->GetPosition();
  auto done = [this, end = std::move(end)] {
    _isDisappear = true;
    if (end) end();
  };
  // With no tween the pass finishes at once, so the caller still gets `end`.
  if (!_move) {
    done();
    return;
  }
  _move->Play(ActionMove::ActionType::SINGLE, from, Vec3(from.xy() + Vec2(0, kPassHeight)), _tData.MoveTime, false, std::move(done));
}

SW_REGISTER_COMPONENT(MonsterSkill5101);

}  // namespace sw
