/*
 * Works out a grid for child rectangles and moves them into it. Apply collects the children that
 * take part and asks CellOffset for each one's place; CellOffset takes the grid's shape from
 * CellsFor, which uses the fixed count or the size of the object's own rectangle. The shape is
 * computed afresh for every child, so changed settings take effect at the next Apply. Offsets run
 * right and down from the top-left, and Apply converts them to y-up positions.
 */
#include "platform/ui/UiGridLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace sw {
namespace {

// Rounds up without adding to `a` first, which could overflow for the INT_MAX that Fit may return:
// 7 by 3 gives 3, and 7 by INT_MAX gives 1.
int CeilDiv(int a, int b) { return b <= 0 ? a : a / b + (a % b != 0 ? 1 : 0); }

// How many cells fit along an axis of `available` units when the count is not fixed.
int Fit(float available, float padding, float cell, float gap) {
  if (cell + gap <= 0) return INT_MAX;
  // n cells have only n - 1 gaps, so one gap is added to the space: 320 units with cells of 100
  // and gaps of 10 give 330 / 110 = 3. The 0.001 keeps float error from losing a cell that fits
  // exactly.
  return std::max(1, static_cast<int>(std::floor((available - padding + gap + 0.001f) / (cell + gap))));
}

}  // namespace

void UiGridLayout::Reflect(TypeBuilder<UiGridLayout>& t) {
  t.Field("paddingLeft", &UiGridLayout::paddingLeft)
      .Field("paddingRight", &UiGridLayout::paddingRight)
      .Field("paddingTop", &UiGridLayout::paddingTop)
      .Field("paddingBottom", &UiGridLayout::paddingBottom)
      .Field("cellSize", &UiGridLayout::cellSize)
      .Field("spacing", &UiGridLayout::spacing)
      .Field("startCorner", &UiGridLayout::startCorner)
      .Field("startAxis", &UiGridLayout::startAxis)
      .Field("childAlignment", &UiGridLayout::childAlignment)
      .Field("constraint", &UiGridLayout::constraint)
      .Field("constraintCount", &UiGridLayout::constraintCount);
}

UiGridLayout::Cells UiGridLayout::CellsFor(int count) const {
  int fitX = 1, fitY = 1;
  const int fixed = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    fitX = fixed;
    if (count > fitX) fitY = CeilDiv(count, fitX);
  } else if (constraint == Constraint::FixedRowCount) {
    fitY = fixed;
    if (count > fitY) fitX = CeilDiv(count, fitY);
  } else {
    Vec2 size;
    if (auto* rect = Object().GetComponent<UiRect>()) size = rect->Size();
    fitX = Fit(size.x, paddingLeft + paddingRight, cellSize.x, spacing.x);
    fitY = Fit(size.y, paddingTop + paddingBottom, cellSize.y, spacing.y);
  }
  // With no children the upper bounds of the clamps would fall below 1, which std::clamp doesn't
  // allow.
  const int n = std::max(count, 1);
  Cells cells;
  if (startAxis == Axis::Horizontal) {
    // Kept unclamped, unlike columns: room for 5 with 2 children gives perLine 5 and columns 2.
    cells.perLine = fitX;
    cells.columns = std::clamp(fitX, 1, n);
    cells.rows = std::clamp(fitY, 1, CeilDiv(n, fitX));
  } else {
    cells.perLine = fitY;
    cells.rows = std::clamp(fitY, 1, n);
    cells.columns = std::clamp(fitX, 1, CeilDiv(n, fitY));
  }
  return cells;
}

Vec2 UiGridLayout::CellOffset(int index, int count) const {
  Cells cells = CellsFor(count);
  const int perLine = std::max(cells.perLine, 1);
  int x = startAxis == Axis::Horizontal ? index % perLine : index / perLine;
  int y = startAxis == Axis::Horizontal ? index / perLine : index % perLine;
  const int corner = static_cast<int>(startCorner);
  // Relies on the values of Corner: odd ones are on the right, and 2 and 3 are at the bottom. With
  // three columns, UpperRight turns column 0 into 2.
  if (corner % 2 == 1) x = cells.columns - 1 - x;
  if (corner / 2 == 1) y = cells.rows - 1 - y;

  Vec2 required{cells.columns * cellSize.x + (cells.columns - 1) * spacing.x,
                cells.rows * cellSize.y + (cells.rows - 1) * spacing.y};
  Vec2 size;
  if (auto* rect = Object().GetComponent<UiRect>()) size = rect->Size();
  const int align = static_cast<int>(childAlignment);
  float surplusX = size.x - (required.x + paddingLeft + paddingRight);
  float surplusY = size.y - (required.y + paddingTop + paddingBottom);
  // Relies on Alignment running row by row in threes: MiddleRight is 5, so 5 % 3 = 2 takes the
  // whole horizontal surplus and 5 / 3 = 1 half the vertical one. A block larger than the
  // rectangle has a negative surplus and spills over the left or top unless aligned there.
  Vec2 start{paddingLeft + surplusX * (align % 3) * 0.5f, paddingTop + surplusY * (align / 3) * 0.5f};
  return {start.x + (cellSize.x + spacing.x) * x, start.y + (cellSize.y + spacing.y) * y};
}

void UiGridLayout::Apply() {
  std::vector<UiRect*> children;
  for (SceneObject* child : Object().Children()) {
    // Skipped children take no cell, so those after them close up.
    if (!child->ActiveSelf()) continue;
    if (auto* rect = child->GetComponent<UiRect>()) children.push_back(rect);
  }
  const int count = static_cast<int>(children.size());
  for (int i = 0; i < count; ++i) {
    UiRect& rect = *children[i];
    Vec2 offset = CellOffset(i, count);
    Vec2 pivot = rect.Pivot();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetSizeDelta(cellSize);
    // Places the pivot, not the corner, with y negated: offset (110, 0), a 100 by 100 cell and a
    // centred pivot give (160, -50).
    rect.SetAnchoredPosition({offset.x + cellSize.x * pivot.x, -offset.y - cellSize.y * (1 - pivot.y)});
  }
}

SW_REGISTER_COMPONENT(UiGridLayout);

}  // namespace sw
