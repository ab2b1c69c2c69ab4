/*
 * Drives the role's blade and the wandering bones of its enhanced look. A trigger contact is
 * filtered, reduced to a hit point, turned into a fling unless a skill is running, and passed to
 * the attack callback. The fixed step then either thrusts the blade for a stab or rotates the body
 * by the current speed, and counts down a violent swing. Fling, swing and normal spin share one
 * signed speed, so each start or end must settle the timer, flags and trail that the others rely
 * on.
 */
#include "role/RoleWeapon.h"

#include <algorithm>
#include <cmath>

#include "actor/ActorCollider.h"
#include "actor/ActorManager.h"
#include "fx/ZKGhostEffect.h"
#include "pickup/BeadCon.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw {
namespace {

// Prefers the user data clock, so the motion follows game time, and falls back to the engine clock
// when no user data is running.
float GameDelta(Engine& engine) {
  if (GUserData* hub = GUserData::Running()) return hub->DTime().TimeDelta();
  return engine.GetClock().deltaTime;
}

float GameFixedDelta(Engine& engine) {
  if (GUserData* hub = GUserData::Running()) return hub->DTime().FixedTimeDelta();
  return engine.GetClock().fixedDeltaTime;
}

// The range test keeps the shift defined for type values outside 0 to 31.
constexpr bool InMask(unsigned mask, ActorBase::Type type) {
  const int bit = static_cast<int>(type);
  return bit >= 0 && bit < 32 && (mask >> bit & 1u) != 0;
}

// Grass, Bullet, WallVertical, Final, Building: the blade passes through them.
constexpr unsigned kIgnoredTypes = 0x18C4;

}  // namespace

// ---- WeaponEnhanced ----

void WeaponEnhanced::Reflect(TypeBuilder<WeaponEnhanced>& t) {
  t.Field("_bones", &WeaponEnhanced::_bones)
      .Field("_moveDistance", &WeaponEnhanced::_moveDistance)
      .Field("_moveTimeMin", &WeaponEnhanced::_moveTimeMin)
      .Field("_moveTimeMax", &WeaponEnhanced::_moveTimeMax);
}

bool WeaponEnhanced::IsEnhanced() const { return Object().ActiveSelf(); }

void WeaponEnhanced::SetShow(bool isShow) { Object().SetActive(isShow); }

void WeaponEnhanced::OnStart() {
  ActionInfos.clear();
  ActionInfos.reserve(_bones.size());
  for (const ObjectRef& bone : _bones) {
    ActionInfo info;
    info.Bone = bone;
    if (SceneObject* o = bone.Get()) info.OriginPosition = Vec3(o->LocalPosition());
    ActionInfos.push_back(info);
    // Needs the entry already in the list, because it works by index.
    SetActionInfo(static_cast<int>(ActionInfos.size()) - 1);
  }
  _isAction = true;
}

void WeaponEnhanced::SetActionInfo(int index) {
  if (index < 0 || index >= static_cast<int>(ActionInfos.size())) return;
  ActionInfo& info = ActionInfos[static_cast<size_t>(index)];
  Random& random = GetEngine().Random();
  // Ordering the two limits lets a template give them either way round.
  const float lo = std::min(_moveTimeMin, _moveTimeMax);
  const float hi = std::max(_moveTimeMin, _moveTimeMax);
  info.Time = random.Range(lo, hi);
  info.TimeCur = 0;
  SceneObject* bone = info.Bone.Get();
  // Starting from where the bone is now avoids a jump between legs.
  info.Start = bone ? Vec3(bone->LocalPosition()) : info.OriginPosition;
  const Vec2 u = random.InsideUnitCircle();
  // Measured from the rest position, not from the current one, so the wandering never drifts away.
  // With rest (1, 2), u (0.5, -0.5) and distance 0.3 the leg ends at (1.15, 1.85).
  info.End = Vec3(info.OriginPosition.x + u.x * _moveDistance, info.OriginPosition.y + u.y * _moveDistance, 0);
}

void WeaponEnhanced::OnUpdate(float /*dt*/) {
  if (!_isAction) return;
  const float delta = GameDelta(GetEngine());
  for (size_t i = 0; i < ActionInfos.size(); ++i) {
    ActionInfo& info = ActionInfos[i];
    SceneObject* bone = info.Bone.Get();
    if (!bone) continue;
    info.TimeCur += delta;
    if (info.Time <= info.TimeCur) {
      // The bone is put on End first, since the next leg takes its Start from that position. Time
      // beyond the leg's end is dropped.
      bone->SetLocalPosition(info.End.xy());
      SetActionInfo(static_cast<int>(i));
    } else {
      // A leg of no time has ended above; here Time > TimeCur >= 0.
      const float k = std::clamp(info.TimeCur / info.Time, 0.0f, 1.0f);
      bone->SetLocalPosition(info.Start.xy() + (info.End.xy() - info.Start.xy()) * k);
    }
  }
}

SW_REGISTER_COMPONENT(WeaponEnhanced);

// ---- RoleWeapon ----

void RoleWeapon::Reflect(TypeBuilder<RoleWeapon>& t) {
  ActorBase::Reflect(t);
  t.Field("_tranRenderer", &RoleWeapon::_tranRenderer)
      .Field("_ghostEffect", &RoleWeapon::_ghostEffect)
      .Field("_weaponEnhanced", &RoleWeapon::_weaponEnhanced)
      .Field("_tranPointReverse", &RoleWeapon::_tranPointReverse);
}

void RoleWeapon::InitData(const GTable::RoleWeapon& info) {
  InitActorComponent();
  _tableInfo = info;
  // Keeps the sign of the table's speed, which sets the first spin direction; later resets use
  // only its magnitude.
  _speedCurrent = Finite(info.Speed);
  _rigidbody = Ref<Rigidbody>(Object().GetComponent<Rigidbody>());
  EnableGhost(false);
}

Rigidbody* RoleWeapon::Body() {
  Rigidbody* body = _rigidbody.Get();
  // Searches only while the reference has id 0. A reference with another id that no longer
  // resolves gives null and is not replaced.
  if (!body && _rigidbody.Id() == 0) {
    body = Object().GetComponent<Rigidbody>();
    _rigidbody = Ref<Rigidbody>(body);
  }
  return body;
}

ZKGhostEffect* RoleWeapon::GhostEffect() const { return _ghostEffect.Get(); }

// Zero counts as positive, so multiplying a new magnitude by this sign never cancels it.
int RoleWeapon::GetSpeedSign() const { return _speedCurrent >= 0 ? 1 : -1; }

void RoleWeapon::SetSpeedSign(int s) { _speedCurrent = std::fabs(_speedCurrent) * (s < 0 ? -1.0f : 1.0f); }

float RoleWeapon::LocalRotation() const { return Object().Rotation(); }

void RoleWeapon::SetLocalRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  Object().SetRotation(degrees);
}

void RoleWeapon::DoSpeedUp(Vec3 hitPoint) {
  const Vec2 w = Object().Position();
  const SceneObject* sprite = _tranRenderer.Get();
  const Vec2 r = sprite ? sprite->Position() : w;
  // The cross product of the blade direction and the hit direction tells the side. With the node
  // at (0, 0) and the sprite at (1, 0), a hit at (1, 1) gives 1 and a clockwise fling, a hit at
  // (1, -1) gives -1 and a counter-clockwise one. Without a sprite the result is 0.
  const float c = (r.x - w.x) * (hitPoint.y - w.y) - (r.y - w.y) * (hitPoint.x - w.x);
  // Turn away from the side the hit came from; a hit in line with the blade turns it clockwise.
  const float up = std::fabs(Finite(_tableInfo.SpeedUp));
  _speedCurrent = c < 0 ? up : -up;
  // A new touch restarts the full UpTime; otherwise the earlier timer would cut this fling short.
  CancelInvoke(kSpeedUpOverTimer);
  Invoke(kSpeedUpOverTimer, _tableInfo.UpTime, [this] { SpeedUpOver(); });
  EnableGhost(true);
}

void RoleWeapon::SpeedUpOver() {
  // With a table speed of 180 and a current speed of -400 the result is -180.
  _speedCurrent = std::fabs(Finite(_tableInfo.Speed)) * static_cast<float>(GetSpeedSign());
  EnableGhost(false);
}

void RoleWeapon::StartViolentSwing(float sp, float time) {
  _violentSwingTime = Finite(time);
  _isviolentSwing = true;
  _speedCurrent = std::fabs(Finite(sp)) * static_cast<float>(GetSpeedSign());
  EnableGhost(true);
  // A fling timer still pending would put the normal speed back in the middle of the swing.
  CancelInvoke(kSpeedUpOverTimer);
}

void RoleWeapon::StartStab(float sp, float time) {
  // A stab during a stab thrusts again from where the first one began.
  if (!_isStab) {
    if (SceneObject* sprite = _tranRenderer.Get()) _rendererOriginPosition = Vec3(sprite->LocalPosition());
    if (ActorCollider) _colliderOriginOffset = ActorCollider->ColliderOffset();
  }
  _stabSpeed = Finite(sp);
  _stabTime = Finite(time);
  _stabTimeCurrent = 0;
  _isStab = true;
  CancelInvoke(kSpeedUpOverTimer);
}

void RoleWeapon::EnableEnhanced() {
  if (WeaponEnhanced* look = _weaponEnhanced.Get()) look->SetShow(true);
}

void RoleWeapon::DisableEnhanced() {
  if (WeaponEnhanced* look = _weaponEnhanced.Get()) look->SetShow(false);
}

void RoleWeapon::EnableGhost(bool isEnable) {
  if (ZKGhostEffect* ghost = _ghostEffect.Get()) ghost->SetEnable(isEnable);
}

void RoleWeapon::GhostClear() {
  if (ZKGhostEffect* ghost = _ghostEffect.Get()) ghost->Clear();
}

void RoleWeapon::SetShow(bool isShow) {
  ActorBase::SetShow(isShow);
  // Showing the weapon does not bring the trail back; that is left to the next fling or swing.
  if (isShow) return;
  if (ZKGhostEffect* ghost = _ghostEffect.Get()) {
    ghost->HideAllGhost();
    ghost->SetEnable(false);
  }
}

// Kept apart from the current speed and applied only when rotating, so flings and resets leave the
// bead's effect intact.
void RoleWeapon::SetBeadSpeedUp(float factor) { _beadSpeedUp = Finite(factor); }

void RoleWeapon::UpdateBeadAttribute(const BeadCon& bc, const std::vector<GTable::AttributeID>& atts) {
  if (std::find(atts.begin(), atts.end(), GTable::AttributeID::WpeaponSpeedUp) == atts.end()) return;
  SetBeadSpeedUp(bc.GetAttribute(GTable::AttributeID::WpeaponSpeedUp));
}

void RoleWeapon::SettleForSwap() {
  CancelAllInvokes();
  // The saved origins are valid only during a stab. Without restoring them the blade would come
  // back from the swap still thrust out.
  if (_isStab) {
    _isStab = false;
    if (SceneObject* sprite = _tranRenderer.Get()) sprite->SetLocalPosition(_rendererOriginPosition.xy());
    if (ActorCollider) ActorCollider->SetColliderOffset(_colliderOriginOffset);
  }
  _isviolentSwing = false;
  _violentSwingTime = 0;
  SpeedUpOver();
}

void RoleWeapon::OnTriggerEnter(const ContactEvent& e) {
  ActorManager* registry = ActorManager::Existing();
  ActorBase* other = registry ? registry->GetActor(e.objectId) : nullptr;
  if (!other || other == this) return;
  if (InMask(kIgnoredTypes, other->ActorType)) return;
  // The role's own body and blades are not targets.
  if (other->ActorCamp == ActorCamp && (other->ActorType == Type::Role || other->ActorType == Type::Weapon)) return;

  // The other object's position is a first guess, replaced by the nearest point on the blade's own
  // collider when the distance query succeeds.
  Vec3 hit = e.object ? Vec3(e.object->Position()) : GetPosition();
  if (ActorCollider) {
    const ColliderDistance d = ActorCollider->Distance(e.collider);
    if (d.isValid) hit = Vec3(d.pointA);
  }
  hit.z = 0;
  // During a skill the touch still attacks but leaves the speed alone, so the skill keeps its
  // motion.
  if (!_isStab && !_isviolentSwing) DoSpeedUp(hit);
  if (ActionAttack) ActionAttack(e.objectId, hit, _tableInfo.ATK);
}

void RoleWeapon::OnFixedUpdate(float /*dt*/) {
  const float dt = GameFixedDelta(GetEngine());
  if (_isStab) {
    _stabTimeCurrent += dt;
    SceneObject* sprite = _tranRenderer.Get();
    // Also ends a stab of zero or negative time on its first step, before the fmod below could
    // divide by zero.
    if (_stabTime <= _stabTimeCurrent) {
      _isStab = false;
      if (sprite) sprite->SetLocalPosition(_rendererOriginPosition.xy());
      if (ActorCollider) ActorCollider->SetColliderOffset(_colliderOriginOffset);
      return;
    }
    const float h = _stabTime / 2;
    const float t = std::clamp(std::fmod(_stabTimeCurrent, _stabTime), 0.0f, _stabTime);
    // A triangle over time: with Time 1 and speed 4 the reach is 1 at 0.25, peaks at 2 at 0.5 and
    // is back to 1 at 0.75.
    const float reach = (h - std::fabs(t - h)) * _stabSpeed;
    if (sprite) sprite->SetLocalPosition({_rendererOriginPosition.x + reach, _rendererOriginPosition.y});
    if (ActorCollider) ActorCollider->SetColliderOffset({_colliderOriginOffset.x + reach, _colliderOriginOffset.y});
    // Leaving here stops the spin during a stab and also holds the remaining time of a violent
    // swing.
    return;
  }
  if (Rigidbody* body = Body()) {
    // From 10 degrees, a step of 0.02 at speed 180 with a bead factor of 1.5 adds 5.4 and asks for
    // 15.4.
    body->MoveRotation(body->Rotation() + dt * _speedCurrent * _beadSpeedUp);
  }
  if (_isviolentSwing) {
    // Counted after the rotation, so the last step still turns at swing speed before the normal
    // speed returns.
    _violentSwingTime -= dt;
    if (_violentSwingTime <= 0) {
      _isviolentSwing = false;
      SpeedUpOver();
    }
  }
}

SW_REGISTER_COMPONENT(RoleWeapon);

}  // namespace sw
