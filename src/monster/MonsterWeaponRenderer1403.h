#pragma once
#include "monster/MonsterWeaponRenderer.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class SpriteRenderer;

// A blade that flashes white for kFlashTime when it strikes. Template settings: those of
// MonsterWeaponRenderer, _sprite (the blade's sprite).
class MonsterWeaponRenderer1403 : public MonsterWeaponRenderer {
 public:
  static constexpr float kFlashTime = 0.2f;
  static constexpr const char* kFlashTimer = "WeaponFlash";

  void PlayHit() override;
  bool IsFlashing() const { return _isFlashing; }

  static void Reflect(TypeBuilder<MonsterWeaponRenderer1403>& t);

  Ref<SpriteRenderer> _sprite;

 private:
  void SetFlash(bool on);
  bool _isFlashing = false;
};

}  // namespace sw
