#pragma once
#include "monster/MonsterSkill.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The shooter: while it stands Idle it fires one monster shot at the role every `Interval`
// seconds of game time, from half a unit out along the aim, at `Speed`, for the row's ATK. The
// timer keeps what is left over, but fires at most once a frame.
class MonsterSkill1101 : public MonsterSkill {
 public:
  static constexpr float kMuzzle = 0.5f;

  struct TableData {
    float Speed = 0;
    float Interval = 0;
  };

  void Init() override;

  const TableData& Data() const { return _tData; }
  float Timer() const { return _timer; }
  // Fires one shot at the role now; none without a role.
  void Shot();

  static void Reflect(TypeBuilder<MonsterSkill1101>& t);

 protected:
  void OnUpdate(float dt) override;

 private:
  TableData _tData;
  float _timer = 0;
};

}  // namespace sw
