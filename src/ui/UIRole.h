#pragma once
#include "platform/core/ReflectFwd.h"
#include "ui/UICarousel.h"

// The role carousel's panel: every role of the role table; equipping one stores it and sets life's maximum to its HP.
class UIRole : public UICarousel {
 public:
  static void Reflect(sw::TypeBuilder<UIRole>& t);

 protected:
  std::vector<int> EntryIds() const override;
  Entry EntryOf(int id) const override;
  int CurrentId() const override;
  void MakeCurrent(int id) override;
  UICarouselIcon* CreateIcon(sw::SceneObject& parent, int id) override;
};
