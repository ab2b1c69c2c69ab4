/*
 * Holds what the bullets share: the launch record, the flying flag, the launch counter and the
 * rules for contacts. Init opens a flight, DoAttack decides by the kind of actor touched whether
 * the bullet passes, rebounds or disappears, and End closes the flight and tells ActionEnd.
 * Subclasses change the outcome by overriding DoDisappear, Rebounding or TimeUp.
 */
#include "bullet/BulletBase.h"

#include "actor/ActorManager.h"
#include "equip/EquipFactorValue.h"
#include "fx/EffectBase.h"
#include "fx/EffectManager.h"
#include "fx/TweenClock.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleManager.h"

namespace sw {

void BulletImpactEffects(Vec2 at, Color tint) {
  EffectManager* effects = EffectManager::Instance();
  if (!effects) return;
  if (EffectBase* hit = effects->AddEffect(GTable::EffectID::Hit_Boom_1, at)) hit->SetColor(tint);
  if (EffectBase* boom = effects->AddEffect(GTable::EffectID::Boom_3, at)) {
    boom->SetColor(tint);
    boom->SetScale(0.3f);
  }
}

void BulletBase::Init(const Info& in) {
  _info = in;
  // Raised at each launch, so a callback holding an earlier number can tell that its flight is
  // over.
  ++_launch;
  _isFlying = true;
  // Contacts sent during a step belong to whoever the bullet was when the world stepped.
  _contactsStale = GetEngine().GetClock().inFixedStep;
  SetPosition(in.Position);
  SetCamp(in.Camp);
}

void BulletBase::Reset() { SetShow(false); }

void BulletBase::SetScale(float scale) { Object().SetLocalScale({scale, scale}); }

void BulletBase::SetColor(Color) {}

void BulletBase::DoAttack(int actorID) {
  if (!IsContactOfThisLaunch()) return;
  ActorManager* registry = ActorManager::Existing();
  ActorBase* other = registry ? registry->GetActor(actorID) : nullptr;
  if (!other || other == this) return;
  const bool sameCamp = other->ActorCamp == ActorCamp;
  switch (other->ActorType) {
    case Type::Role:
    case Type::Monster: {
      if (sameCamp) return;
      // Taken first: the disappearing bullet goes back to its pool and may be moved.
      const int atk = _info.Atk;
      const Vec3 at = GetPosition();
      DoDisappear();
      other->BeAttack(atk, at, Type::Bullet);
      return;
    }
    // These let the bullet pass whatever their camp.
    case Type::Grass:
    case Type::WallVertical:
      return;
    case Type::Weapon:
      if (sameCamp) return;
      // A friendly weapon turns the shot back only while the rebound factor is equipped; otherwise
      // the shot disappears as on another hostile weapon.
      if (other->ActorCamp == Camp::Friendly && ReboundOnRoleWeapon()) return;
      DoDisappear();
      return;
    case Type::Shield:
    case Type::Bullet:
      // Bullets launched together must not cancel each other.
      if (sameCamp) return;
      DoDisappear();
      return;
    // These stop the bullet with no camp test, so even its own side's walls and boxes do.
    case Type::Stone:
    case Type::Wall:
    case Type::RoadSigns:
    case Type::Box:
    case Type::Final:
    case Type::Building:
    case Type::None:
      DoDisappear();
      return;
  }
}

// Hands this bullet to the equipped rebound factor and returns true, which makes the caller leave
// it flying. Without a role manager or the factor it returns false and changes nothing.
bool BulletBase::ReboundOnRoleWeapon() {
  RoleManager* roles = RoleManager::Instance();
  if (!roles || !roles->IsHasEquipFactor(GTable::EquipFactor::ReboundingBullet)) return false;
  roles->DoEquipFactor(GTable::EquipFactor::ReboundingBullet, EquipFactorValue(this));
  return true;
}

void BulletBase::End() {
  if (!_isFlying) return;
  // Cleared before the callback, so a nested End does nothing and a relaunch made inside ActionEnd
  // keeps its own flag.
  _isFlying = false;
  if (ActionEnd) ActionEnd(this);
}

void BulletBase::EndAfter(const char* name, float delay) {
  // Small enough for std::function to hold without allocating: launches come in volleys.
  Invoke(name, delay, [this, launch = _launch] {
    // A timer set in launch 4 that fires during launch 5 fails the first test; one that fires
    // after the flight has ended fails the second.
    if (launch == _launch && _isFlying) TimeUp();
  });
}

float BulletBase::GameDelta() const { return TweenClock::Delta(*this); }

void BulletBase::OnFixedUpdate(float dt) {
  // A launch made inside a fixed step marks its contacts stale; the next fixed update lifts the
  // mark before the subclass's own step runs.
  _contactsStale = false;
  OnFixedStep(dt);
}

SW_REGISTER_COMPONENT(BulletBase);

}  // namespace sw
