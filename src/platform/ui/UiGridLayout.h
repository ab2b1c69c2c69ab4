#pragma once
#include "platform/core/EnumInfo.h"
#include "platform/scene/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// Places the active child rectangles of its object in a grid of equal cells, in child order.
// Children get top-left anchors and the cell size; their pivots are kept.
class UiGridLayout : public Component {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  // Where the block of cells sits inside the padded rectangle when it is smaller.
  enum class Alignment {
    UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight,
  };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  // Horizontal fills a row before the next row.
  Axis startAxis = Axis::Horizontal;
  Alignment childAlignment = Alignment::UpperLeft;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  static void Reflect(TypeBuilder<UiGridLayout>& t);

  struct Cells {
    int columns = 1, rows = 1;
    int perLine = 1;  // cells along the start axis before the next line begins
  };
  // The columns and rows `count` children fill (at least one of each).
  Cells CellsFor(int count) const;
  // Top-left corner of the cell of child `index` of `count`, as an offset right and down from
  // the top-left of the object's rectangle.
  Vec2 CellOffset(int index, int count) const;
  // Lays out the children now (the canvas also does it before every draw and hit test).
  void Apply();
};

template <>
struct EnumInfo<UiGridLayout::Corner> {
  using E = UiGridLayout::Corner;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, UpperLeft), SW_ENUM_ENTRY(E, UpperRight),
                                      SW_ENUM_ENTRY(E, LowerLeft), SW_ENUM_ENTRY(E, LowerRight)};
};
template <>
struct EnumInfo<UiGridLayout::Axis> {
  using E = UiGridLayout::Axis;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Horizontal), SW_ENUM_ENTRY(E, Vertical)};
};
template <>
struct EnumInfo<UiGridLayout::Alignment> {
  using E = UiGridLayout::Alignment;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, UpperLeft), SW_ENUM_ENTRY(E, UpperCenter),
                                      SW_ENUM_ENTRY(E, UpperRight), SW_ENUM_ENTRY(E, MiddleLeft),
                                      SW_ENUM_ENTRY(E, MiddleCenter), SW_ENUM_ENTRY(E, MiddleRight),
                                      SW_ENUM_ENTRY(E, LowerLeft), SW_ENUM_ENTRY(E, LowerCenter),
                                      SW_ENUM_ENTRY(E, LowerRight)};
};
template <>
struct EnumInfo<UiGridLayout::Constraint> {
  using E = UiGridLayout::Constraint;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Flexible), SW_ENUM_ENTRY(E, FixedColumnCount),
                                      SW_ENUM_ENTRY(E, FixedRowCount)};
};

}  // namespace sw
