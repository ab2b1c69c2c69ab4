#pragma once
#include "monster/MonsterRenderer.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

// A flower's looks: a hit only sounds; breaking it blooms its effect (Boom_Hua_102) at _tranHua
// and the flower is gone at once (its skill has already left its reward). 103 blooms its own.
// Template settings: those of MonsterRenderer, _tranHua.
class MonsterRenderer102 : public MonsterRenderer {
 public:
  void PlayDie(Vec3 hitPos) override;

  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    MonsterRenderer::Reflect(t);
    t.Field("_tranHua", &MonsterRenderer102::_tranHua);
  }

  ObjectRef _tranHua;

 protected:
  virtual GTable::EffectID Bloom() const { return GTable::EffectID::Boom_Hua_102; }
};

class MonsterRenderer103 : public MonsterRenderer102 {
 protected:
  GTable::EffectID Bloom() const override { return GTable::EffectID::Boom_Hua_103; }
};

}  // namespace sw
