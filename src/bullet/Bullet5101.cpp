/*
 * Flies a bolt on a move tween while keeping its sprite and particle trail turned along the
 * flight. Init and Rebounding both set a direction, play the tween toward it and call Face, so
 * path and look stay in step. Contacts reach DoDisappear through the base's DoAttack, which plays
 * the sound, ends the flight and then adds the effects. Reset stops the tween, the trail and the
 * lifetime timer, so nothing of this flight runs on into the next.
 */
#include "bullet/Bullet5101.h"

#include <cmath>

#include "fx/ActionMove.h"
#include "fx/EffectManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/physics/ContactEvent.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw {

namespace {

constexpr const char* kEndTimer = "Bullet5101.End";

// Hit_Boom_1 tinted, then a small Boom_3 tinted, both where the bullet was.
void ImpactEffects(Vec2 at, Color tint) {
  EffectManager* effects = EffectManager::Instance();
  if (!effects) return;
  if (EffectBase* hit = effects->AddEffect(GTable::EffectID::Hit_Boom_1, at)) hit->SetColor(tint);
  if (EffectBase* boom = effects->AddEffect(GTable::EffectID::Boom_3, at)) {
    boom->SetColor(tint);
    boom->SetScale(0.3f);
  }
}

}  // namespace

void Bullet5101::Reflect(TypeBuilder<Bullet5101>& t) {
  BulletBase::Reflect(t);
  t.Field("_actionMove", &Bullet5101::_actionMove)
      .Field("_tranRenderer", &Bullet5101::_tranRenderer)
      .Field("_boomColor", &Bullet5101::_boomColor)
      .Field("_particle", &Bullet5101::_particle);
}

ActionMove* Bullet5101::Move() const {
  if (ActionMove* move = _actionMove.Get()) return move;
  return Object().GetComponent<ActionMove>();
}

void Bullet5101::Face(Vec2 direction) {
  // Infinite and NaN directions are dropped along with very short ones, so no undefined angle
  // reaches the sprite or the trail.
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || direction.Length() < 1e-5f) return;
  _facing = Vec2::SignedAngle({1, 0}, direction.Normalized());
  // The sprite is turned in local space, so the root's rotation is taken off to make the world
  // angle equal _facing: with the root at 30 and a facing of 90, the local angle is 60.
  if (SceneObject* sprite = _tranRenderer.Get()) sprite->SetLocalRotation(_facing - Object().Rotation());
  // The emitter takes its start rotation in degrees.
  if (ParticleEmitter* trail = _particle.Get()) trail->startRotation = {_facing, _facing};
}

void Bullet5101::Init(const Info& in) {
  BulletBase::Init(in);
  Face(in.Direction.xy());
  if (ActionMove* move = Move()) {
    move->SetIsWorldSpace(true);
    // One second's way out, carried on at that velocity.
    move->Play(ActionMove::ActionType::CONTINUE, in.Position,
               Vec3(in.Position.xy() + in.Direction.xy() * in.Speed), 1, false);
  }
  if (ParticleEmitter* trail = _particle.Get()) {
    // Cleared before playing, so the trail starts without particles from an earlier flight.
    trail->Clear();
    trail->Play();
  }
  EndAfter(kEndTimer, kLifeTime);
}

void Bullet5101::Reset() {
  BulletBase::Reset();
  if (ActionMove* move = Move()) move->Stop();
  if (ParticleEmitter* trail = _particle.Get()) trail->Stop(true);
  CancelInvoke(kEndTimer);
}

void Bullet5101::DoDisappear() {
  if (!IsFlying()) return;
  // The place is kept before End, because the effects are added after the bullet may have been
  // taken back and moved.
  const Vec2 at = Object().Position();
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::Hit2);
  End();
  ImpactEffects(at, _boomColor);
}

void Bullet5101::Rebounding(Camp camp) {
  if (!IsFlying()) return;
  // The record keeps the way it flies now, so a second bat turns it round again.
  _info.Direction = Vec3(-_info.Direction.xy());
  if (ActionMove* move = Move()) {
    const Vec3 from = GetPosition();
    // The direction is already turned here, so it is added. One second's distance in 1 s keeps the
    // launch speed.
    move->Play(ActionMove::ActionType::CONTINUE, from, Vec3(from.xy() + _info.Direction.xy() * _info.Speed), 1,
               false);
  }
  // A bolt flying along (0, 1) now has (0, -1), so its facing goes from 90 to -90.
  Face(_info.Direction.xy());
  _info.Camp = camp;
  SetCamp(camp);
}

void Bullet5101::OnTriggerEnter(const ContactEvent& ev) { DoAttack(ev.objectId); }

SW_REGISTER_COMPONENT(Bullet5101);

}  // namespace sw
