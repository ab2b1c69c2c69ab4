#pragma once
#include "monster/MonsterChase.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The weapon creature's walk. While IsFollow it keeps its distance from the role: it stops at
// FollowMax and beyond, heads in down to FollowMin, stands in a 0.2 band inside it and backs
// away when closer still (decided on even engine frames). With IsFollow cleared its skill steers
// it (the flight back to the shield). Speed rule: the arena's climb added going up.
class MonsterMove5104 : public MonsterMoveChase {
 public:
  static constexpr float kStandBand = 0.2f;
  struct Data {
    float FollowMax = 0;
    float FollowMin = 0;
  };
  bool IsFollow = true;

  void InitExtraData(const std::any& data) override;
  void Decide(float d, Vec2 dir, Vec3 role) override;
  // The creature is never knocked back.
  void Retreat(Vec2 /*dir*/) override {}

  static void Reflect(TypeBuilder<MonsterMove5104>& t);

 private:
  bool _isInit = false;
};

}  // namespace sw
