/*
 * Turns the first valid contact of a ball riding on another node into one burst. OnTriggerEnter
 * passes the contact to DoAttack, which filters it by camp and type; DoDisappear then shows the
 * effects, ends the flight and fires ActionBoom, and the struck actor takes its damage last. Reset
 * takes the ball off the node it rode.
 */
#include "bullet/BU1013LightningBall.h"

#include "actor/ActorManager.h"
#include "bullet/BU1014CactusSpikes.h"
#include "bullet/BulletManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/physics/ContactEvent.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void BU1013LightningBall::Reflect(TypeBuilder<BU1013LightningBall>& t) {
  BulletBase::Reflect(t);
  t.Field("_boomColor", &BU1013LightningBall::_boomColor);
}

void BU1013LightningBall::Init(const Info& in) {
  BulletBase::Init(in);
  // The cast matches the exact type, so Extra must hold a plain SceneObject*; another type or a
  // null pointer leaves the ball unparented at its launch position.
  if (SceneObject* const* ride = std::any_cast<SceneObject*>(&in.Extra); ride && *ride) {
    Object().SetParent(*ride);
    Object().SetLocalPosition({});
  }
}

void BU1013LightningBall::DoAttack(int actorID) {
  if (!IsContactOfThisLaunch()) return;
  ActorManager* registry = ActorManager::Existing();
  ActorBase* other = registry ? registry->GetActor(actorID) : nullptr;
  if (!other || other == this || other->ActorCamp == ActorCamp) return;
  if (other->ActorType != Type::Role && other->ActorType != Type::Monster) return;
  // Taken before the burst: going back to the pool re-parents the ball.
  const int atk = _info.Atk;
  const Vec3 at = GetPosition();
  DoDisappear();
  other->BeAttack(atk, at, Type::Bullet);
}

void BU1013LightningBall::DoDisappear() {
  if (!IsFlying()) return;
  BulletImpactEffects(Object().Position(), _boomColor);
  End();
  if (ActionBoom) {
    // Taken out first: the callback may launch the next ball and set a new one.
    std::function<void()> boom = std::move(ActionBoom);
    // A moved-from std::function has an unspecified value, so it is emptied by hand, and before
    // the call, so that a callback set inside boom() is kept.
    ActionBoom = nullptr;
    boom();
  }
}

void BU1013LightningBall::Reset() {
  BulletBase::Reset();
  if (BulletManager* bullets = BulletManager::Instance()) {
    Object().SetParent(&bullets->BulletParent());
    Object().SetLocalPosition({});
  }
}

void BU1013LightningBall::OnTriggerEnter(const ContactEvent& ev) { DoAttack(ev.objectId); }

SW_REGISTER_COMPONENT(BU1013LightningBall);

}  // namespace sw
