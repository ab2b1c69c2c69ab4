#pragma once
#include "platform/core/ReflectFwd.h"
#include "ui/UICarouselIcon.h"

// A weapon's icon in the weapon carousel.
class UIWeaponIcon : public UICarouselIcon {
 public:
  static void Reflect(sw::TypeBuilder<UIWeaponIcon>& t);

  // The role-weapon table's `Icon` of weapon `id`.
  void Init(int id);
};
