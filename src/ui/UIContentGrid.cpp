/*
 * Works out how large a rectangle must be for a number of cells and writes that size to it.
 * UpdateSize splits the count into lines and cells across, adds spacing and padding, then applies
 * the minimum and the ignored axes in that order. The rectangle and the layout are looked up on
 * each call, the assigned reference first and this object's own component otherwise.
 */
#include "ui/UIContentGrid.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/ui/UiGridLayout.h"
#include "platform/ui/UiRect.h"

SW_REGISTER_COMPONENT(UIContentGrid);

void UIContentGrid::Reflect(sw::TypeBuilder<UIContentGrid>& t) {
  t.Field("_rect", &UIContentGrid::_rect)
      .Field("_layout", &UIContentGrid::_layout)
      .Field("_is_min_size", &UIContentGrid::_is_min_size)
      .Field("_min_size", &UIContentGrid::_min_size)
      .Field("_is_ignore_x", &UIContentGrid::_is_ignore_x)
      .Field("_is_ignore_y", &UIContentGrid::_is_ignore_y);
}

sw::UiRect* UIContentGrid::Rect() const {
  if (sw::UiRect* r = _rect.Get()) return r;
  return Object().GetComponent<sw::UiRect>();
}

sw::UiGridLayout* UIContentGrid::Layout() const {
  if (sw::UiGridLayout* l = _layout.Get()) return l;
  return Object().GetComponent<sw::UiGridLayout>();
}

sw::Vec2 UIContentGrid::Size() const {
  sw::UiRect* rect = Rect();
  return rect ? rect->Size() : sw::Vec2{};
}

sw::Vec2 UIContentGrid::CellSize() const {
  sw::UiGridLayout* layout = Layout();
  return layout ? layout->cellSize : sw::Vec2{};
}

void UIContentGrid::UpdateSize(int n) {
  sw::UiRect* rect = Rect();
  sw::UiGridLayout* layout = Layout();
  if (!rect || !layout) {
    sw::Log::Warning("UIContentGrid on '" + Object().Name() + "' needs a rectangle and a grid layout");
    return;
  }
  using Constraint = sw::UiGridLayout::Constraint;
  // A flexible grid gives no fixed count to divide by, so the rectangle keeps its size.
  if (layout->constraint == Constraint::Flexible) {
    sw::Log::Warning("Flexible未处理~");
    return;
  }
  n = std::max(n, 0);
  // A count below one would divide by zero; the grid itself lays out at least one per line.
  const int k = std::max(layout->constraintCount, 1);
  // The line count rounds up: 7 items at 3 per line give 3 lines and 3 across, while 2 items give
  // 1 line and 2 across.
  const int lines = (n + k - 1) / k, across = std::min(n, k);
  const bool fixedColumns = layout->constraint == Constraint::FixedColumnCount;
  const float columns = static_cast<float>(fixedColumns ? across : lines);
  const float rows = static_cast<float>(fixedColumns ? lines : across);
  // Spacing lies only between cells, hence one less than their number: 3 columns of 100 with
  // spacing 10 and padding 5 on both sides make 330.
  sw::Vec2 size{layout->cellSize.x * columns + layout->spacing.x * (columns - 1) + layout->paddingLeft +
                    layout->paddingRight,
                layout->cellSize.y * rows + layout->spacing.y * (rows - 1) + layout->paddingTop +
                    layout->paddingBottom};
  // No items leave the padding less one spacing, which may come out below zero.
  size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
  if (_is_min_size) size = {std::max(size.x, _min_size.x), std::max(size.y, _min_size.y)};
  const sw::Vec2 current = rect->Size();
  // Comes after the minimum, so an ignored axis keeps its current size even below _min_size.
  if (_is_ignore_x) size.x = current.x;
  if (_is_ignore_y) size.y = current.y;
  rect->SetSize(size);
}
