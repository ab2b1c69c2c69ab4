#pragma once
#include <string_view>

#include "monster/MonsterSkill.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class ActionMove;

namespace sw {

class Monster5102Tip;

// The sweeping hand. It climbs with the arena (the battle's wall speed) and counts down a wait
// drawn in [TimeMin, TimeMax]; then it jumps to the role's height, picks a wall at random, shows
// the warning tip on it and, when the tip's clip ends, sweeps in from that side to x = -/+2.5 and
// back over TimeHandMove, after which a new wait begins. SetCanAttack(false) stops new attacks;
// one under way finishes. Template settings: _tranRenderer (the hand's node), _tip, _handMove
// (the hand's move tween), _hideX (where the hand waits off-screen, local x).
class MonsterSkill5102 : public MonsterSkill {
 public:
  struct TableData {
    float TimeMin = 0;
    float TimeMax = 0;
    float TimeHandMove = 0;
  };
  static constexpr float kSweepX = 2.5f;

  void Init() override;
  void DoState() override;

  void SetCanAttack(bool can) { _isCanAttack = can; }
  void SetAttackTime();
  void SetRendererLocalPositionX(float x);
  void Attack();
  // Puts the hand at `pos`; it climbs on from there.
  void PlaceAt(Vec3 pos);
  // "Wait", "Warn", "Sweep" or "Off" (no new attacks).
  std::string_view SkillStateName() const;

  bool IsCanAttack() const { return _isCanAttack; }
  bool IsInAttack() const { return _isInAttack; }
  float AttackTime() const { return _attackTime; }
  // Whether the current or last attack came from the right wall.
  bool IsFromRight() const { return _fromRight; }
  const TableData& Data() const { return _tData; }

  static void Reflect(TypeBuilder<MonsterSkill5102>& t);

  ObjectRef _tranRenderer;
  Ref<Monster5102Tip> _tip;
  Ref<ActionMove> _handMove;
  float _hideX = 7;

 protected:
  void OnUpdate(float dt) override;

 private:
  void Sweep();
  void SweepEnd();

  TableData _tData;
  float _speed = 0;
  Vec3 _targetMove;
  bool _isInAttack = false;
  float _attackTime = 0;
  bool _isCanAttack = true;
  bool _fromRight = true;
};

}  // namespace sw
