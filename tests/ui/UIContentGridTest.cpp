// A grid's rectangle sized for its item count.
#include "WidgetFixture.h"
#include "platform/ui/UiGridLayout.h"
#include "ui/UIContentGrid.h"

namespace uitest {
namespace {

using Constraint = sw::UiGridLayout::Constraint;

// The fixture's layout adds 40 of horizontal and 70 of vertical padding around cells of 100 x 80
// with gaps of 10 and 20; the expected sizes below are built from these sums.
class UIContentGridTest : public WidgetFixture {
 protected:
  UIContentGrid& Grid(Constraint constraint, int count) {
    // The starting size of 50 x 60 matches none of the computed sizes, so a rectangle left alone
    // can be told from a resized one.
    sw::UiRect& r = Rect("Grid", nullptr, {50, 60});
    auto& layout = r.Object().AddComponent<sw::UiGridLayout>();
    layout.constraint = constraint;
    layout.constraintCount = count;
    layout.cellSize = {100, 80};
    layout.spacing = {10, 20};
    layout.paddingLeft = 15, layout.paddingRight = 25, layout.paddingTop = 30, layout.paddingBottom = 40;
    return r.Object().AddComponent<UIContentGrid>();
  }
};

TEST_F(UIContentGridTest, SizeHoldsTheCellsSpacingAndPadding) {
  struct Case {
    Constraint constraint;
    int count, items;
    sw::Vec2 size;
  };
  const Case cases[] = {
      // 3 columns x 3 rows: 3 * 100 + 2 * 10 + 40, 3 * 80 + 2 * 20 + 70
      {Constraint::FixedColumnCount, 3, 7, {360, 350}},
      {Constraint::FixedColumnCount, 3, 2, {250, 150}},   // 2 columns, 1 row
      {Constraint::FixedRowCount, 2, 5, {360, 250}},      // 3 columns, 2 rows
      {Constraint::FixedColumnCount, 3, 0, {30, 50}},     // padding less one spacing
      {Constraint::FixedColumnCount, 0, 2, {140, 250}},   // a count of 0 counts as 1
  };
  for (const Case& c : cases) {
    UIContentGrid& grid = Grid(c.constraint, c.count);
    grid.UpdateSize(c.items);
    EXPECT_EQ(grid.Size(), c.size) << c.count << " per line, " << c.items << " items";
  }
}

TEST_F(UIContentGridTest, MinimumAndIgnoredSidesAndFlexibleGrids) {
  UIContentGrid& grid = Grid(Constraint::FixedColumnCount, 3);
  grid._is_min_size = true;
  grid._min_size = {300, 300};
  // One item needs 140 x 150, below the minimum on both sides, so both become 300.
  grid.UpdateSize(1);
  EXPECT_EQ(grid.Size(), (sw::Vec2{300, 300}));
  grid._is_ignore_x = true;
  // Nine items make 3 x 3 cells, 360 x 350. The ignored width keeps its earlier 300 while the
  // height grows past the minimum.
  grid.UpdateSize(9);
  EXPECT_EQ(grid.Size(), (sw::Vec2{300, 350}));

  UIContentGrid& flexible = Grid(Constraint::Flexible, 3);
  // A flexible grid has no fixed line count to compute from, so the size stays as made and a
  // warning is logged.
  flexible.UpdateSize(7);
  EXPECT_EQ(flexible.Size(), (sw::Vec2{50, 60}));
  EXPECT_TRUE(log_.Warned("Flexible未处理~"));
  EXPECT_EQ(flexible.CellSize(), (sw::Vec2{100, 80}));
}

}  // namespace
}  // namespace uitest
