#pragma once
#include "monster/MonsterRendererBody.h"

namespace sw {

// The spinning guard's looks: the standard hit, and a death that hides body and blades and
// flings the dead body (landing radius 0.8). 1103 wears the same.
class MonsterRenderer1102 : public MonsterRendererBody {
 public:
  MonsterRenderer1102() { _landingRadius = 0.8f; }
};

class MonsterRenderer1103 : public MonsterRenderer1102 {};

}  // namespace sw
