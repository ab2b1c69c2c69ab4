#pragma once
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class UiRect;
class UiGridLayout;
}  // namespace sw

// Sizes a grid's rectangle to hold a number of items: the cells, the spacing between them and
// the padding, for a grid with a fixed column or row count.
class UIContentGrid : public sw::Component {
 public:
  // Both default to the components on this object.
  sw::Ref<sw::UiRect> _rect;
  sw::Ref<sw::UiGridLayout> _layout;
  bool _is_min_size = false;
  sw::Vec2 _min_size{};
  // Keep the current width / height.
  bool _is_ignore_x = false;
  bool _is_ignore_y = false;

  static void Reflect(sw::TypeBuilder<UIContentGrid>& t);

  void UpdateSize(int n);
  sw::UiRect* Rect() const;
  sw::Vec2 Size() const;
  sw::Vec2 CellSize() const;

 private:
  sw::UiGridLayout* Layout() const;
};
