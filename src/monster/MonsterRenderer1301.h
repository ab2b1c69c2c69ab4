#pragma once
#include <string>

#include "monster/MonsterRendererBody.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The eyed chaser's looks: a hit flashes and shows the hit eyes for a moment; the fling as usual.
class MonsterRenderer1301 : public MonsterRendererBody {
 public:
  MonsterRenderer1301() { _landingRadius = 0.5f; }

  static void Reflect(TypeBuilder<MonsterRenderer1301>& t);

 protected:
  bool HitClip() const override { return false; }
  bool HitEyes() const override { return true; }
};

}  // namespace sw
