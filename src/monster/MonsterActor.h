#pragma once
#include "actor/ActorBase.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"

namespace GTable {
struct Monster;
}

namespace sw {

class Rigidbody;
class MonsterRenderer;
class MonsterSkill;
struct ContactEvent;

// The shell every monster shares: type Monster, a 2D rigid body and a trigger collider on the
// model. The model, loaded from the row's template, is its child and carries the family's
// components. After each accepted blow it ignores blows for the hit guard's time (game clock).
// A weapon strike the guard lets through posts the row's Combo ("COMBO_ADD" when 1 or more,
// "COMBO_TIME_REDUCE" when negative), on a dead body too. Death turns its collider off, spills
// Star..StarMax fragments, raises the MonsterDie factor and posts "MONSTER_DIE"; the body stays.
// Template settings: _hitGurdTime.
class MonsterActor : public ActorBase {
 public:
  bool IsHitGuard = false;
  // Length of the guard after an accepted blow, seconds of game time.
  float _hitGurdTime = 0.1f;

  // Builds monster `id` of the monster table: model, components, speeds, life, registration, Idle.
  void InitData(int id, Camp camp);
  // The row this monster was built from; null before InitData.
  const GTable::Monster* Row() const { return _row; }
  MonsterRenderer* Renderer() const;
  MonsterSkill* Skill() const;
  Rigidbody* Body() const { return _rigidbody; }
  float HitGuardTimeCur() const { return _hitGurdTimeCur; }

  int InstanceID() const override;
  void DoState() override;
  void BeAttack(int damage, Vec3 hitPoint, Type actorType) override;

  void OnTriggerEnter(const ContactEvent& e) override;

  static void Reflect(TypeBuilder<MonsterActor>& t);

 protected:
  // Registration waits for InitData: the model's collider is not there yet.
  void OnCreate() override {}
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  const GTable::Monster* _row = nullptr;
  Rigidbody* _rigidbody = nullptr;
  float _hitGurdTimeCur = 0;
};

}  // namespace sw
