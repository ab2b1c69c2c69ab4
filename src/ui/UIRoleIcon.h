#pragma once
#include "platform/core/ReflectFwd.h"
#include "ui/UICarouselIcon.h"

// A role's icon in the role carousel.
class UIRoleIcon : public UICarouselIcon {
 public:
  static void Reflect(sw::TypeBuilder<UIRoleIcon>& t);

  // The role table's `Icon` of role `id`.
  void Init(int id);
};
