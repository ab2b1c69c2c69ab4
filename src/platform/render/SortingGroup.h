#pragma once
#include "platform/scene/Component.h"
#include "platform/core/ReflectFwd.h"
#include "platform/render/Renderer.h"

namespace sw {

// Draws every drawable of its object and its descendants as one unit: the unit sorts among the
// other drawables by this key, and what is inside sorts only against the rest of the unit.
class SortingGroup : public Component {
 public:
  int sortingLayer = 0;
  int sortingOrder = 0;

  static void Reflect(TypeBuilder<SortingGroup>& t);
  SortKey Key() const { return {sortingLayer, sortingOrder}; }

  SortingGroup() { ++Instances(); }
  ~SortingGroup() override { --Instances(); }
  // How many exist: the renderer skips looking for groups when there are none.
  static int& Instances() {
    static int count = 0;
    return count;
  }
};

}  // namespace sw
