#pragma once
#include "monster/MonsterRendererBody.h"

namespace sw {

// The shooter's looks: the standard hit, and a death that hides the live parts (_nodeDieHide)
// and flings the dead body (landing radius 0.6).
class MonsterRenderer1101 : public MonsterRendererBody {
 public:
  MonsterRenderer1101() { _landingRadius = 0.6f; }
};

}  // namespace sw
