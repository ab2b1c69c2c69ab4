#pragma once
#include <vector>

#include "monster/MonsterWeaponRenderer.h"
#include "platform/scene/ObjectRef.h"

class ActionScale;

namespace sw {

class SpriteFillColor;

// A guard's blade that flashes for kFlashTime on every strike.
// Template settings: those of MonsterWeaponRenderer, _fillColors.
class MonsterWeaponRenderer1102 : public MonsterWeaponRenderer {
 public:
  static constexpr float kFlashTime = 0.2f;

  void PlayHit() override;

  template <class T>
  static void Reflect(TypeBuilder<T>& t);

  std::vector<Ref<SpriteFillColor>> _fillColors;
};

// Flashes and swells (its scale tween, _actionScale, played as the template sets it).
class MonsterWeaponRenderer1103 : public MonsterWeaponRenderer1102 {
 public:
  void PlayHit() override;

  static void Reflect(TypeBuilder<MonsterWeaponRenderer1103>& t);

  Ref<ActionScale> _actionScale;
};

}  // namespace sw
