#pragma once
#include <functional>
#include <vector>

#include "actor/ActorBase.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "tables/GTableRoleWeapon.h"

namespace sw {

class BeadCon;
class Rigidbody;
class ZKGhostEffect;
struct ContactEvent;

// The enhanced look of a weapon: a child object, inactive unless the weapon is enhanced, whose
// bones wander around their rest positions, each leg a straight glide of a random duration to a
// random point within _moveDistance of its rest position, on the game clock.
// Template settings: _bones, _moveDistance, _moveTimeMin, _moveTimeMax.
class WeaponEnhanced : public Component {
 public:
  struct ActionInfo {
    ObjectRef Bone;
    Vec3 OriginPosition{};  // the bone's local rest position
    float Time = 0;         // duration of the current leg
    float TimeCur = 0;      // elapsed in it
    Vec3 Start{};
    Vec3 End{};
  };

  std::vector<ActionInfo> ActionInfos;

  bool IsEnhanced() const;
  // Activates or deactivates its object.
  void SetShow(bool isShow);
  // Starts a new leg for entry `index` from the bone's current local position.
  void SetActionInfo(int index);
  bool IsAction() const { return _isAction; }

  static void Reflect(TypeBuilder<WeaponEnhanced>& t);

 protected:
  // The list is built the first time the object is active.
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  std::vector<ObjectRef> _bones;
  float _moveDistance = 0.3f;
  float _moveTimeMin = 0.5f;
  float _moveTimeMax = 0.5f;
  bool _isAction = false;
};

// The role's blade: an actor of type Weapon in the role's camp, on its own scene object with its
// own rigid body and trigger collider, a child of the role. It spins without end through its
// body's move-rotation; every touch flings it (SpeedUp, away from the hit) for UpTime seconds of
// engine time. Skills take it over for a violent swing (a faster spin) or a stab (no spin; the
// sprite node and the collider thrust out along the node's x and back). The sign of the current
// speed is the spin direction and survives every change of magnitude; only a fling reverses it.
// Template settings: _tranRenderer, _ghostEffect, _weaponEnhanced, _tranPointReverse.
class RoleWeapon : public ActorBase {
 public:
  // The role's hit callback: (target registry key, hit point, attack).
  std::function<void(int, Vec3, int)> ActionAttack;

  RoleWeapon() { ActorType = Type::Weapon; }

  // Takes the weapon's table row; called by the role right after instantiation.
  void InitData(const GTable::RoleWeapon& info);
  const GTable::RoleWeapon& TableInfo() const { return _tableInfo; }

  // 1 when turning counter-clockwise (or standing), else -1.
  int GetSpeedSign() const;
  void SetSpeedSign(int s);
  // The weapon node's rotation in world degrees; hands the angle over between weapons.
  float LocalRotation() const;
  void SetLocalRotation(float degrees);

  // The fling off a touch at world point `hitPoint`.
  void DoSpeedUp(Vec3 hitPoint);
  // Back to the normal speed, same direction; trail off.
  void SpeedUpOver();
  void StartViolentSwing(float sp, float time);
  void StartStab(float sp, float time);

  void EnableEnhanced();
  void DisableEnhanced();
  void EnableGhost(bool isEnable);
  void GhostClear();
  void SetShow(bool isShow) override;

  SceneObject* TranReverse() const { return _tranPointReverse.Get(); }
  SceneObject* RendererNode() const { return _tranRenderer.Get(); }
  WeaponEnhanced* Enhanced() const { return _weaponEnhanced.Get(); }
  ZKGhostEffect* GhostEffect() const;

  // Signed degrees per second; positive turns counter-clockwise.
  float SpeedCurrent() const { return _speedCurrent; }
  bool IsViolentSwing() const { return _isviolentSwing; }
  float ViolentSwingTime() const { return _violentSwingTime; }  // seconds left
  bool IsStab() const { return _isStab; }
  float StabSpeed() const { return _stabSpeed; }
  float StabTime() const { return _stabTime; }
  // The beads' spin multiplier (1 without a bead).
  float BeadSpeedUp() const { return _beadSpeedUp; }
  void SetBeadSpeedUp(float factor);
  // Takes the spin multiplier from `bc` when `atts` names WpeaponSpeedUp.
  virtual void UpdateBeadAttribute(const BeadCon& bc, const std::vector<GTable::AttributeID>& atts);
  // Put aside for a bead weapon: the pending fling ends now (normal speed, same direction, trail
  // off), a violent swing or a stab stops, and every timer of the weapon is cancelled.
  void SettleForSwap();

  void OnTriggerEnter(const ContactEvent& e) override;

  static constexpr const char* kSpeedUpOverTimer = "SpeedUpOver";
  static void Reflect(TypeBuilder<RoleWeapon>& t);

 protected:
  void OnFixedUpdate(float dt) override;

 private:
  Rigidbody* Body();

  ObjectRef _tranRenderer;
  Ref<ZKGhostEffect> _ghostEffect;
  Ref<WeaponEnhanced> _weaponEnhanced;
  ObjectRef _tranPointReverse;
  Ref<Rigidbody> _rigidbody;
  GTable::RoleWeapon _tableInfo;
  float _speedCurrent = 0;
  bool _isviolentSwing = false;
  float _violentSwingTime = 0;
  bool _isStab = false;
  float _stabSpeed = 0;
  float _stabTime = 0;
  float _stabTimeCurrent = 0;
  Vec3 _rendererOriginPosition{};
  Vec2 _colliderOriginOffset{};
  float _beadSpeedUp = 1;
};

}  // namespace sw
