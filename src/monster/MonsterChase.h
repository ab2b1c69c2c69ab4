#pragma once
#include <cstdint>

#include "monster/MonsterMove.h"
#include "monster/MonsterSkill.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

class MonsterSkillParam;
class MonsterWeaponNode;

// Where the role stands: the role manager's current role, or else the nearest registered Role
// actor. False when there is none.
bool MonsterRoleTarget(Vec3 from, Vec3& out);

// A monster that heads for the role and keeps a distance. The heading is decided only on even
// engine frames; the body moves every physics step by FinalSpeed times the game clock's fixed
// delta. Families say what a distance means in Decide.
class MonsterMoveChase : public MonsterMove {
 public:
  float FollowMax = 0;
  float FollowMin = 0;

  // Heads along `dir` (unit), away from it, or stands, given the distance `d` to the role at `role`.
  virtual void Decide(float d, Vec2 dir, Vec3 role) = 0;
  int64_t DecisionCount() const { return _decisions; }

 protected:
  void OnFixedUpdate(float dt) override;
  // The game clock's scaled frame delta, 0 without a hub.
  static float GameDelta();
  // Keeps a distance: stands at FollowMax and beyond, heads in down to FollowMin, stands within
  // `band` inside it and backs away when closer still.
  void KeepDistance(float d, Vec2 dir, float band);

 private:
  int64_t _decidedFrame = -1;
  int64_t _decisions = 0;
};

// The skill of a chaser: its blade node turns with the row's WpSpeed, WpSpeedUp and
// WpSpeedUpTime and strikes through DoWeaponAttack; the follow record goes to the movement. On
// death the blades hide, the movement stops and the family's unlock factor, if any, is counted.
class MonsterSkillChase : public MonsterSkill {
 public:
  void Init() override;
  void DoState() override;
  MonsterWeaponNode* WeaponNode() const { return _node; }

 protected:
  // Hands the follow record of `row` to the movement.
  virtual void InitMove(const MonsterSkillParam& param) = 0;
  // The unlock factor counted on death; None for none.
  virtual int UnlockFactor() const { return 0; }

  MonsterWeaponNode* _node = nullptr;
  bool _isDead = false;
};

}  // namespace sw
