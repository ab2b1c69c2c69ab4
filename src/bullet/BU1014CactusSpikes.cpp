/*
 * Launches a straight-flying shot by handing its whole path to a move tween, so it needs no update
 * of its own. Init sets the angle, the tween and the lifetime timer; a contact reaches DoDisappear
 * through the base's DoAttack; Reset stops both tween and timer.
 */
#include "bullet/BU1014CactusSpikes.h"

#include "fx/ActionMove.h"
#include "fx/EffectManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/physics/ContactEvent.h"
#include "platform/scene/SceneObject.h"

namespace sw {

namespace {
constexpr const char* kEndTimer = "BU1014CactusSpikes.End";
}  // namespace

void FaceDirection(SceneObject& node, Vec2 direction) {
  // The test is negated so that a NaN length is turned away as well as a short one.
  if (!(direction.Length() >= kVecEpsilon)) return;
  node.SetRotation(Vec2::SignedAngle({1, 0}, direction));
}

void BulletImpactEffects(Vec2 at, Color tint) {
  EffectManager* effects = EffectManager::Instance();
  if (!effects) return;
  if (EffectBase* hit = effects->AddEffect(GTable::EffectID::Hit_Boom_1, at)) hit->SetColor(tint);
  if (EffectBase* boom = effects->AddEffect(GTable::EffectID::Boom_3, at)) {
    boom->SetColor(tint);
    boom->SetScale(0.3f);
  }
}

ActionMove* BU1014CactusSpikes::Move() const {
  // The template's reference comes first; without one, the tween on the bullet's own node is used.
  if (ActionMove* move = _actionMove.Get()) return move;
  return Object().GetComponent<ActionMove>();
}

void BU1014CactusSpikes::Init(const Info& in) {
  BulletBase::Init(in);
  FaceDirection(Object(), in.Direction.xy());
  if (ActionMove* move = Move()) {
    move->SetIsWorldSpace(true);
    // One second's way out, carried on at that velocity.
    move->Play(ActionMove::ActionType::CONTINUE, in.Position, Vec3(in.Position.xy() + in.Direction.xy() * in.Speed), 1,
               false);
  }
  EndAfter(kEndTimer, kLifeTime);
}

void BU1014CactusSpikes::Reset() {
  BulletBase::Reset();
  if (ActionMove* move = Move()) move->Stop();
  CancelInvoke(kEndTimer);
}

void BU1014CactusSpikes::DoDisappear() {
  if (!IsFlying()) return;
  // Read before End, whose callback may take the bullet back and move it.
  const Vec2 at = Object().Position();
  End();
  BulletImpactEffects(at, _boomColor);
}

void BU1014CactusSpikes::OnTriggerEnter(const ContactEvent& ev) { DoAttack(ev.objectId); }

SW_REGISTER_COMPONENT(BU1014CactusSpikes);

}  // namespace sw
