#pragma once
#include "monster/MonsterRendererBody.h"

namespace sw {

// The twin-blade guard's looks: the standard hit; the flung dead body is drawn above its
// neighbours while it flies and below them once down (landing radius 0.7).
class MonsterRenderer1201 : public MonsterRendererBody {
 public:
  MonsterRenderer1201() { _landingRadius = 0.7f; }
  void Init() override;

 protected:
  void OnFlingBegin() override { SetDieSorting(_dieOrder + 1); }
  void OnFlingLanded() override { SetDieSorting(_dieOrder - 1); }

  // The dead sprite's order as the template sets it.
  int _dieOrder = 0;
};

}  // namespace sw
