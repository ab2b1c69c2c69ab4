#pragma once
#include "platform/core/ReflectFwd.h"
#include "ui/UICarousel.h"

// The weapon carousel's panel: the normal weapons of the weapon table (enhanced forms are never offered).
class UIWeapon : public UICarousel {
 public:
  static void Reflect(sw::TypeBuilder<UIWeapon>& t);

 protected:
  std::vector<int> EntryIds() const override;
  Entry EntryOf(int id) const override;
  int CurrentId() const override;
  void MakeCurrent(int id) override;
  UICarouselIcon* CreateIcon(sw::SceneObject& parent, int id) override;
};
