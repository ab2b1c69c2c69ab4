#pragma once
#include "monster/MonsterWeaponRenderer.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class SpriteFillColor;

// A blade of the weapon creature: it flashes for kFlashTime when it strikes. Template settings:
// those of MonsterWeaponRenderer, _wpFillColor (the blade's flash).
class MonsterWeaponRenderer5104 : public MonsterWeaponRenderer {
 public:
  static constexpr float kFlashTime = 0.2f;

  void PlayHit() override;

  static void Reflect(TypeBuilder<MonsterWeaponRenderer5104>& t);

  Ref<SpriteFillColor> _wpFillColor;
};

}  // namespace sw
