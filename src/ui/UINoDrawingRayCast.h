#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/ui/UiGraphic.h"

// Takes touches over its rectangle and draws nothing.
class UINoDrawingRayCast : public sw::UiGraphic {
 public:
  static void Reflect(sw::TypeBuilder<UINoDrawingRayCast>& t);

 protected:
  // An empty mesh: modifiers have nothing to rewrite either.
  void PopulateMesh(std::vector<sw::UiVertex>&) override {}
};
