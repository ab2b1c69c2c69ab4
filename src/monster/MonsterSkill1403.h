#pragma once
#include "monster/MonsterSkill.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class MonsterWeaponNode;

// The charger. While the monster is Idle: it drifts toward the role until the role is within
// ReadyDistance; once FollowTime has passed with the role that close it stops and winds up
// (AttackReady, clip 1) for ReadyTime, facing the role; then it dashes along the last facing at
// AttackMoveSpeed (Attack, clip 2) for AttackTime, stands (AttackEnd, clip 0) for AttackEndTime
// and starts over. Every accepted blow, and the monster leaving Idle, sends it back to Idle with
// its timer at 0. The sprite node _tranRender turns toward the role while Idle or winding up.
// Template settings: _tranRender (path of the turning sprite node).
class MonsterSkill1403 : public MonsterSkill {
 public:
  enum class State { Idle = 0, AttackReady = 1, Attack = 2, AttackEnd = 3 };
  struct Param {
    float ReadyDistance = 0;
    float FollowTime = 0;
    float ReadyTime = 0;
    float AttackTime = 0;
    float AttackEndTime = 0;
    float MoveSpeed = 0;
    float AttackMoveSpeed = 0;
  };

  void Init() override;
  void DoState() override;
  void BeAttack() override;

  State CurrentState() const { return _state; }
  float CurTime() const { return _curTime; }
  const Param& Params() const { return _param; }
  // The unit direction of the dash or drift; zero before the first.
  Vec2 Direction() const { return _dir; }

  static void Reflect(TypeBuilder<MonsterSkill1403>& t);

  ObjectRef _tranRender;

 protected:
  void OnUpdate(float dt) override;

 private:
  void SetSkillState(State s);
  void Face(Vec2 a);
  void MoveAlong(Vec2 a, float speed);
  void Stop();

  MonsterWeaponNode* _node = nullptr;
  Param _param;
  State _state = State::Idle;
  float _curTime = 0;
  Vec2 _dir{};
};

template <>
struct EnumInfo<MonsterSkill1403::State> {
  using E = MonsterSkill1403::State;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Idle), SW_ENUM_ENTRY(E, AttackReady), SW_ENUM_ENTRY(E, Attack),
                                      SW_ENUM_ENTRY(E, AttackEnd)};
};

}  // namespace sw
