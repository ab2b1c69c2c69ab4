#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "tables/GTableEnums.h"

namespace sw {

// The looks of one monster blade. Template settings: _audioWeaponHit (played when it meets
// another blade).
class MonsterWeaponRenderer : public Component {
 public:
  // Nothing here; families flash the blade.
  virtual void PlayHit() {}
  virtual void PlayWeaponHitSound();

  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    t.Field("_audioWeaponHit", &MonsterWeaponRenderer::_audioWeaponHit);
  }

  GTable::AudioID _audioWeaponHit = GTable::AudioID::None;
};

}  // namespace sw
