#pragma once
#include "monster/MonsterRendererBody.h"

namespace sw {

// The block's looks: a hit plays the hit sound and the clip _aniHit and runs the hit effect (no
// flash); a death swaps the live body for the dead one where it stands and runs the death
// effect. Nothing is flung.
class MonsterRenderer1203 : public MonsterRendererBody {
 public:
  void PlayHit(Vec3 hitPos) override;
  void PlayDie(Vec3 hitPos) override;
};

}  // namespace sw
