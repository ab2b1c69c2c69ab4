/*
 * Flies a straight shot on a move tween and can turn it back in mid-flight by playing that tween
 * again the other way. Init starts the tween and the lifetime timer, contacts go through the
 * base's DoAttack to DoDisappear, and Reset stops tween and timer.
 */
#include "bullet/Bullet1001.h"

#include "fx/ActionMove.h"
#include "fx/EffectManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/physics/ContactEvent.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {

constexpr const char* kEndTimer = "Bullet1001.End";

}  // namespace

void Bullet1001::Reflect(TypeBuilder<Bullet1001>& t) {
  BulletBase::Reflect(t);
  t.Field("_actionMove", &Bullet1001::_actionMove).Field("_boomColor", &Bullet1001::_boomColor);
}

ActionMove* Bullet1001::Move() const {
  if (ActionMove* move = _actionMove.Get()) return move;
  return Object().GetComponent<ActionMove>();
}

void Bullet1001::Init(const Info& in) {
  BulletBase::Init(in);
  if (ActionMove* move = Move()) {
    move->SetIsWorldSpace(true);
    // One second's way out, carried on at that velocity.
    move->Play(ActionMove::ActionType::CONTINUE, in.Position,
               Vec3(in.Position.xy() + in.Direction.xy() * in.Speed), 1, false);
  }
  EndAfter(kEndTimer, kLifeTime);
}

void Bullet1001::Reset() {
  BulletBase::Reset();
  if (ActionMove* move = Move()) move->Stop();
  CancelInvoke(kEndTimer);
}

void Bullet1001::DoDisappear() {
  if (!IsFlying()) return;
  const Vec2 at = Object().Position();
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::Hit3);
  End();
  BulletImpactEffects(at, _boomColor);
}

void Bullet1001::Rebounding(Camp camp) {
  if (!IsFlying()) return;
  if (ActionMove* move = Move()) {
    const Vec3 from = GetPosition();
    // The distance is still one second's flight, covered in 1 / (4/3) = 0.75 s, so a shot launched
    // at speed 6 comes back at 8. The end timer is not restarted: its 20 s still count from the
    // launch.
    const float time = 1 / kReboundSpeedUp;
    move->Play(ActionMove::ActionType::CONTINUE, from, Vec3(from.xy() - _info.Direction.xy() * _info.Speed), time,
               false);
  }
  // The launch record and the actor change camp together; DoAttack goes by the camp to decide whom
  // the shot spares from here on.
  _info.Camp = camp;
  SetCamp(camp);
}

void Bullet1001::OnTriggerEnter(const ContactEvent& ev) { DoAttack(ev.objectId); }

SW_REGISTER_COMPONENT(Bullet1001);

}  // namespace sw
