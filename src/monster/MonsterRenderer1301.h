#pragma once
#include <string>

#include "monster/MonsterRendererBody.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The eyed chaser's looks: a hit flashes and shows the hit eyes for a moment; the fling as usual.
class MonsterRenderer1301 : public MonsterRendererBody {
 public:

  static void Reflect(TypeBuilder<MonsterRenderer1301>& t);

 protected:
  float LandingRadius() const override;
  bool HitClip() const override { return false; }
  bool HitEyes() const override { return true; }
};

}  // namespace sw
