#pragma once
#include "monster/MonsterChase.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// Heads for the role between FollowMin and FollowMax and stops farther out; it stands between
// FollowMin - kStandBand and FollowMin and backs away from the role when closer still.
// Speed rule: the arena's climb added going up only. Knock-backs last kRetreatTime.
class MonsterMove1301 : public MonsterMoveChase {
 public:
  struct Data {
    float FollowMax = 0;
    float FollowMin = 0;
  };
  static constexpr float kStandBand = 0.5f;
  static constexpr float kRetreatTime = 0.4f;

  void InitExtraData(const std::any& data) override;
  void Decide(float d, Vec2 dir, Vec3 role) override;
  void CalculateSpeed(Vec2 dir) override;
  void InitRetreatSpeed(float speed, float time) override;

  static void Reflect(TypeBuilder<MonsterMove1301>& t);
};

}  // namespace sw
