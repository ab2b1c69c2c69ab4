#pragma once
#include "actor/ActorBase.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "tables/GTableEnums.h"

namespace sw {

class BeadCon;
class EquipBase;
class EquipCon;
class EquipFactorValue;
class RoleWeapon;
class RoleRenderer;
class RoleMove;
class RoleDropCollect;
class SceneObject;
struct ContactEvent;

// The player's character: type Role, camp Friendly. Sits on the base template, which carries
// the rigid body, the role's collider (so the registry key never changes with the model), the
// pick-up circle and the movement effect; the model (render, move, skill and attribute) is the
// first child, the weapon another child. After each accepted blow it is invincible for the hit
// guard's time on the game clock.
// Template settings: _nodeMoveEffect (the movement effect node).
class RoleActor : public ActorBase {
 public:
  // The weapon in hand; null until AddWeapon.
  RoleWeapon* Weapon = nullptr;
  // Attachment nodes of the current model (back and head carry equipment, the foot the speed
  // bead's effect) and the current weapon's reverse point; null when the model has none.
  SceneObject* PointBack = nullptr;
  SceneObject* PointHead = nullptr;
  SceneObject* PointFoot = nullptr;
  SceneObject* PointWpReverse = nullptr;
  // Invincible after a hit.
  bool IsHitGuard = false;

  RoleDropCollect* DropCollect() const { return _dropCollect; }
  // The equipment controller on the base; null when the base carries none.
  sw::EquipCon* EquipCon() const { return _equipCon; }
  // The bead controller on the base; null when the base carries none.
  sw::BeadCon* BeadCon() const { return _beadCon; }
  RoleRenderer* Renderer() const { return _roleRenderer; }
  RoleMove* Move() const { return _roleMove; }
  // The weapon's sprite node; null without a weapon.
  SceneObject* WeaponRendererNode() const;
  float PositionY() const;
  float HitGuardTime() const { return _hitGurdTime; }

  // SetCamp, AddModel, register, Idle.
  void InitData(int id, Camp camp);
  // Loads role `id`'s model from the role table as the node's first child.
  void AddModel(int id);
  // Loads weapon `id` from the role weapon table as a child of the node and makes it the weapon.
  void AddWeapon(int id);
  void ChangeWeapon(int id);
  // Swaps the model, keeping what hangs on its back, head and foot points.
  void ChangeRole(int id);
  void SetWeaponShow(bool isShow);
  void SetMoveEffectShow(bool isShow);
  void SetMoveWithScene(bool isMove);
  // Re-parents every child of `from` under `to`, keeping their local transforms.
  static void MoveChildren(SceneObject* from, SceneObject* to);
  void EnableWeaponEnhanced();
  void DisableWeaponEnhanced();
  // The weapon's hit callback: `target` a registry key, `hit` the contact point, `atk` the
  // weapon's attack.
  void Attack(int target, Vec3 hit, int atk);
  // Equipment: builds the run's pieces, adds one, raises a factor on them. Without a
  // controller each does nothing.
  void InitEquip();
  EquipBase* AddEquip(GTable::EquipID id);
  void DoEquipFactor(GTable::EquipFactor factor, const EquipFactorValue& value);
  void DoEquipFactor(GTable::EquipFactor factor);
  bool IsHasEquipFactor(GTable::EquipFactor factor) const;
  // Beads: gives the controller its owner and the attribute callback, which reaches the looks,
  // the weapon and the feet, in that order. Without a controller each does nothing.
  void BeadInit();
  // Starts bead `id`; a dead role collects nothing.
  void AddBead(GTable::BeadID id);
  // Hands the role weapon `id` for a bead, putting the weapon in hand aside (a bead weapon in
  // hand is replaced instead, so the first weapon stays the one to come back). The new blade
  // takes the spin direction, rotation and what hangs on the reverse point.
  void BeadWeaponAdd(int id);
  // The put-aside weapon comes back with the bead weapon's rotation, spin direction, reverse-point
  // children and visibility (a blade hidden meanwhile, by death say, stays hidden).
  void BeadWeaponEnd();
  bool IsBeadWeapon() const { return _siBeadWeapon; }
  // The weapon put aside while a bead weapon is in hand; null otherwise.
  RoleWeapon* OriginWeapon() const;
  // Blows are refused once the battle is over for the role (it left the fight).
  void SetBattleOver() { _isBattleOver = true; }

  int InstanceID() const override;
  void DoState() override;
  void BeAttack(int damage, Vec3 hitPoint, Type actorType) override;

  void OnTriggerEnter(const ContactEvent& e) override;
  void OnCollisionEnter(const ContactEvent& e) override;

  static void Reflect(TypeBuilder<RoleActor>& t);

  ObjectRef _nodeMoveEffect;

 protected:
  // Registration waits for InitData: the model is not there yet.
  void OnCreate() override {}
  void OnUpdate(float dt) override;

 private:
  RoleRenderer* _roleRenderer = nullptr;
  RoleMove* _roleMove = nullptr;
  RoleDropCollect* _dropCollect = nullptr;
  sw::EquipCon* _equipCon = nullptr;
  sw::BeadCon* _beadCon = nullptr;
  Ref<RoleWeapon> _originWeapon;
  bool _siBeadWeapon = false;
  float _hitGurdTime = 3;
  float _hitGurdTimeCur = 0;
  bool _isBattleOver = false;
};

}  // namespace sw
