/*
 * Runs a ball in two independent motions: a move tween carries the object along the launch
 * direction while a jump tween hops its look. Init starts both, and the end of one hop calls
 * HopEnd, which fires a shot and either starts the next hop or bursts. A burst goes through End,
 * which hands the ball back to its pool, so whatever is needed from this launch must be read
 * first.
 */
#include "bullet/BulletMonster1202Ball.h"

#include "actor/ActorManager.h"
#include "bullet/BulletManager.h"
#include "fx/ActionJump.h"
#include "fx/ActionMove.h"
#include "fx/EffectManager.h"
#include "platform/core/Reflect.h"
#include "platform/physics/ContactEvent.h"
#include "platform/scene/SceneObject.h"

namespace sw {

namespace {
void Puff(Vec2 at, float scale) {
  if (EffectManager* fx = EffectManager::Instance()) {
    if (EffectBase* e = fx->AddEffect(GTable::EffectID::Disappear1, at)) e->SetScale(scale);
  }
}
}  // namespace

void BulletMonster1202Ball::Reflect(TypeBuilder<BulletMonster1202Ball>& t) {
  BulletBase::Reflect(t);
  t.Field("_move", &BulletMonster1202Ball::_move)
      .Field("_actionJump", &BulletMonster1202Ball::_actionJump)
      .Field("_boomColor", &BulletMonster1202Ball::_boomColor);
}

void BulletMonster1202Ball::Init(const Info& in) {
  BulletBase::Init(in);
  // The pointer form of any_cast gives null instead of throwing when Extra is empty or holds
  // another type; the ball then uses a zeroed Data and bursts on its first landing.
  const auto* data = std::any_cast<Data>(&in.Extra);
  _data = data ? *data : Data{};
  if (ActionMove* move = _move.Get()) {
    move->SetIsWorldSpace(true);
    // The target is one second of travel: from (2, 5) along (1, 0) at speed 3 it is (5, 5). With
    // JumpDistance 1.5 a hop then takes 0.5 seconds.
    move->Play(ActionMove::ActionType::CONTINUE, in.Position, Vec3(in.Position.xy() + in.Direction.xy() * in.Speed), 1,
               false);
  }
  _curJumpNumber = 0;
  // A ball that does not roll hops at once.
  _jumpTime = in.Speed > 0 ? Finite(_data.JumpDistance / in.Speed) : 0.f;
  _hasFlown = true;
  Hop();
}

void BulletMonster1202Ball::Hop() {
  ActionJump* jump = _actionJump.Get();
  if (!jump) return;
  const int launch = Launch();
  jump->Play(Vec3(), Vec3(), kHopHeight, _jumpTime, [this, launch] {
    // The launch number rejects a hop from an earlier flight of this pooled ball, and IsFlying
    // rejects one whose flight ended without a relaunch.
    if (launch == Launch() && IsFlying()) HopEnd();
  });
}

void BulletMonster1202Ball::HopEnd() {
  ++_curJumpNumber;
  const Vec3 at = GetPosition();
  // Copied before the branch below, because DoDisappear may return the ball to the pool.
  const Info shot{_info.OwerID, _info.Camp, at, Vec3(0, -1, 0), _data.BulletSpeed, _info.Atk, {}};
  // With JumpNumber 3, landings 1 and 2 puff and hop again and landing 3 bursts; all three fire a
  // shot.
  if (_curJumpNumber < _data.JumpNumber) {
    Puff(at.xy(), kLandingPuffScale);
    Hop();
  } else {
    DoDisappear();
  }
  if (BulletManager* bullets = BulletManager::Instance()) bullets->AddBullet(GTable::BulletID::Monster1101, shot);
}

void BulletMonster1202Ball::DoDisappear() {
  // A wall contact and a last landing can both ask for the burst; the second finds the flight over
  // and adds no effect.
  if (!IsFlying()) return;
  const Vec2 at = Object().Position();
  End();
  if (EffectManager* fx = EffectManager::Instance()) {
    if (EffectBase* e = fx->AddEffect(GTable::EffectID::Hit_Boom_1, at)) e->SetColor(_boomColor);
  }
}

void BulletMonster1202Ball::Reset() {
  BulletBase::Reset();
  if (ActionMove* move = _move.Get()) move->Stop();
  if (ActionJump* jump = _actionJump.Get()) jump->StopAction();
  // Clearing the flag afterwards keeps a repeated Reset from puffing again.
  if (_hasFlown) Puff(Object().Position(), 1);
  _hasFlown = false;
}

void BulletMonster1202Ball::OnTriggerEnter(const ContactEvent& ev) {
  if (!IsContactOfThisLaunch()) return;
  const ActorManager* registry = ActorManager::Existing();
  const ActorBase* other = registry ? registry->GetActor(ev.objectId) : nullptr;
  if (other && other->ActorType == Type::Wall) DoDisappear();
}

SW_REGISTER_COMPONENT(BulletMonster1202Ball);

}  // namespace sw
