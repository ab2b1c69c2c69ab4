#pragma once
#include <string>

#include "monster/MonsterRendererBody.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The fan shooter's looks: the standard hit plus paint dots at the hit; the fling with the dead eyes.
class MonsterRenderer1303 : public MonsterRendererBody {
 public:
  MonsterRenderer1303() { _landingRadius = 0.5f; }
  void PlayHit(Vec3 hitPos) override;

  static void Reflect(TypeBuilder<MonsterRenderer1303>& t);

 protected:
};

}  // namespace sw
