#pragma once
#include <string>

#include "actor/ActorBase.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "shell/ZKSingletonInScene.h"
#include "tables/GTableEnums.h"

namespace sw {

class EquipBase;
class EquipFactorValue;
class RoleActor;
class RoleOperation;
class Routine;
class SceneObject;
class ZKEventArg;

// The one role of a scene: builds it when the scene starts (base template, the chosen model and
// weapon), steers it through the battle events, and is how the rest of the game reaches it.
// Template settings: _prefabBase (the role's base template), _isInBattle (false in the hub).
class RoleManager : public ZKSingletonInScene<RoleManager> {
 public:
  // How the battle has ended for the role; each battle has one outcome.
  enum class BattleOutcome { None, Passed, GameOver };

  // True once the role is fully built; the camera, the pets and the boss levels wait for it.
  bool IsInit() const { return _isInit; }

  // Instantiates the base template under this node and initialises it as role `id`.
  sw::RoleActor* CreateRole(int id, ActorBase::Camp camp);
  ActorBase* RoleActor() const;
  // Null before the build and once the role is gone.
  sw::RoleActor* CurrentRole() const;
  Vec3 RolePosition() const;
  float RolePositionY() const;
  // The current weapon's sprite node; null without a weapon.
  SceneObject* WeaponRendererNode() const;

  // The role's equipment; without a role each does nothing (AddEquip returns null).
  EquipBase* AddEquip(GTable::EquipID id);
  void DoEquipFactor(GTable::EquipFactor factor, const EquipFactorValue& value);
  void DoEquipFactor(GTable::EquipFactor factor);
  bool IsHasEquipFactor(GTable::EquipFactor factor) const;
  // Starts bead `id` on the role; without a role, or with a dead one, nothing happens.
  void AddBead(GTable::BeadID id);

  void ChangeWeapon();
  void ChangeRole();
  void EnableWeaponEnhanced();
  void SetRoleMoveWithScene(bool isWith);
  void StopRole();
  void ResumeRole();
  void EnableRoleOperation(bool isEnable);
  // Hides the weapon and the movement effect, switches the collider off and ends the battle as
  // passed; returns the role's node for the pass animation. Null when the role is dead (a dead
  // role passes nothing).
  SceneObject* DoLevelPass();

  // Ends the battle as passed ("BATTLE_END" does this too): the role takes no more blows and a
  // later game over is ignored. False when the battle already had its outcome.
  bool MarkBattlePassed();
  BattleOutcome Outcome() const { return _outcome; }
  bool IsBattleOver() const { return _outcome != BattleOutcome::None; }
  bool IsInBattle() const { return _isInBattle; }

  static void Reflect(TypeBuilder<RoleManager>& t);

  std::string _prefabBase;
  bool _isInBattle = false;

 protected:
  void OnSingletonCreate() override;
  void OnSingletonDestroy() override;
  void OnStart() override;

 private:
  Routine Build();
  void OnBattleEnter(const ZKEventArg& arg);
  void OnBattleEnd(const ZKEventArg& arg);
  void OnBattleGameOver(const ZKEventArg& arg);
  void OnWeaponChange(const ZKEventArg& arg);
  void OnRoleChange(const ZKEventArg& arg);
  void OnSkillCDEnd(const ZKEventArg& arg);

  Ref<sw::RoleActor> _roleCurrent;
  Ref<RoleOperation> _roleOperation;
  BattleOutcome _outcome = BattleOutcome::None;
  bool _isInit = false;
  int _stateWriter = 0;
};

}  // namespace sw
