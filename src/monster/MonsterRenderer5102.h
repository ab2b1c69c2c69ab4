#pragma once
#include "monster/MonsterRenderer.h"

namespace sw {

// The hand's looks: a hit plays the hit sound and the default hit effects; touching a role of
// another camp hurts it by the row's ATK while the hand is in the fight.
class MonsterRenderer5102 : public MonsterRenderer {
 public:
  void DoActorCollision(int actorID, Vec3 hitPoint) override;
  void PlayHit(Vec3 hitPos) override;
};

}  // namespace sw
