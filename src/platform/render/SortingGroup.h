#pragma once
#include "platform/scene/Component.h"
#include "platform/core/ReflectFwd.h"
#include "platform/render/Drawable.h"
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

  // Counted in the engine's drawable registry (made while the engine exists, as drawables are).
  SortingGroup();
  ~SortingGroup() override;

 private:
  DrawableRegistry& registry_;
};

}  // namespace sw
