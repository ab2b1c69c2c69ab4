#pragma once
#include "monster/MonsterRenderer.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

// A flower's looks: a hit only sounds; breaking it blooms Boom_Hua_103 at _tranHua and the
// flower is gone at once (its skill has already left its reward).
// Template settings: those of MonsterRenderer, _tranHua.
class MonsterRenderer103 : public MonsterRenderer {
 public:
  void PlayHit(Vec3 hitPos) override;
  void PlayDie(Vec3 hitPos) override;

  static void Reflect(TypeBuilder<MonsterRenderer103>& t);

  ObjectRef _tranHua;
};

}  // namespace sw
