#pragma once
#include <functional>

#include "monster/MonsterSkill.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

// The final boss's minion. Taken from its boss's pool by ShowPlay, it creeps toward the role in
// stop-and-go steps: it stands StopTime (clip 0), then walks MoveTime at MoveSpeed toward where
// the role is at that moment (clip 1), facing its way. Death stops it, spills a heart when it
// carries one and raises ActionEnd, which gives it back to the pool. A minion taken again gets
// its full life, Idle and its collider back. The render node turns to the walking direction
// and flips over when that points left. Template settings: _tranRender (the sprite node that
// turns to the walking direction), _nodeHeart (the heart carried on its back).
class MonsterSkill5105 : public MonsterSkill {
 public:
  enum class State { Stop = 0, Move = 1 };
  struct Param {
    float StopTime = 0;
    float MoveTime = 0;
    float MoveSpeed = 0;
  };

  std::function<void(MonsterSkill5105*)> ActionEnd;

  void Init() override;
  void DoState() override;
  void ShowPlay(Vec3 pos, bool isHeart);
  // Hides the actor (the pool's reset).
  void Reset();
  void UpdateRendererDirection(Vec3 dir);

  State CurrentState() const { return _state; }
  bool IsHasHeart() const { return _isHasHeart; }
  const Param& Params() const { return _tData; }

  static void Reflect(TypeBuilder<MonsterSkill5105>& t);

  ObjectRef _tranRender;
  ObjectRef _nodeHeart;

 protected:
  void OnUpdate(float dt) override;

 private:
  Param _tData;
  State _state = State::Stop;
  float _curTime = 0;
  bool _isHasHeart = false;
  bool _isEnded = false;
};

template <>
struct EnumInfo<MonsterSkill5105::State> {
  using E = MonsterSkill5105::State;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Stop), SW_ENUM_ENTRY(E, Move)};
};

}  // namespace sw
