/*
 * Builds small trees of UI rectangles, sets their inputs, such as a parent size, a screen size or
 * a clip time, and compares the resulting sizes and positions with numbers worked out by hand.
 * Local positions have y pointing up and are measured from the parent's pivot, while screen
 * positions start at the top-left with y pointing down. The scaler, camera and grid placement
 * tests set plain fields and call UpdateLayout before reading sizes. The world and camera tests
 * make a canvas of their own instead of using the fixture's.
 */
#include "platform/ui/UiTestKit.h"
#include "platform/render/Camera.h"
#include "platform/render/ClipPlayer.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiGridLayout.h"
#include "platform/ui/UiImage.h"

namespace sw::test {
namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(Vec2 got, Vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kEps) << what;
  EXPECT_NEAR(got.y, want.y, kEps) << what;
}

using UiLayoutTest = UiFixture;

// A rectangle inside a 400 x 200 parent whose pivot is its centre: the parent's local rectangle
// runs from (-200, -100) to (200, 100).
TEST_F(UiLayoutTest, AnchorsAndPivotPlaceTheRectangleInsideItsParent) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Vec2 wantSize, wantLocalPosition;
  };
  // Size is the parent's size times the anchor span, plus sizeDelta: full stretch gives 400 - 20
  // by 200 - 40. Position is the pivot's reference point between the anchors plus the anchored
  // position. In the last row the anchors span (-100, -100) to (100, 100), pivot (0, 0) picks the
  // lower-left of that, and adding (3, 4) gives (-97, -96).
  const Case cases[] = {
      {"centred point anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 30}, {50, 30}, {10, 20}},
      {"bottom-left corner, pivot bottom-left", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 30}, {50, 30}, {-195, -95}},
      {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30}, {50, 30}, {190, 90}},
      {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {380, 160}, {0, 0}},
      {"horizontal stretch along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60}, {400, 60}, {0, 90}},
      {"stretch with an off-centre pivot", {0.25f, 0}, {0.75f, 1}, {0, 0}, {3, 4}, {0, 0}, {200, 200}, {-97, -96}},
  };
  UiRect& parent = Rect("Parent", nullptr, {0, 0}, {400, 200});
  for (const Case& c : cases) {
    UiRect& r = Rect(c.name, &parent.Object(), c.position, c.sizeDelta, c.anchorMin, c.anchorMax, c.pivot);
    ExpectNear(r.Size(), c.wantSize, c.name);
    ExpectNear(r.Object().LocalPosition(), c.wantLocalPosition, c.name);
    // The local rectangle has its origin at the pivot, so its lower-left corner is minus pivot
    // times size: pivot (1, 1) on 50 x 30 gives (-50, -30).
    UiArea area = r.Rect();
    ExpectNear(area.Min(), {-c.pivot.x * c.wantSize.x, -c.pivot.y * c.wantSize.y}, c.name);
  }
}

TEST_F(UiLayoutTest, ResizingAParentMovesAndStretchesItsChildren) {
  UiRect& parent = Rect("Parent", nullptr, {0, 0}, {400, 200});
  UiRect& stretched = Rect("Stretched", &parent.Object(), {0, 0}, {-20, -20}, {0, 0}, {1, 1});
  UiRect& corner = Rect("Corner", &stretched.Object(), {10, 10}, {20, 20}, {0, 0}, {0, 0}, {0, 0});
  // The stretched child becomes 600 - 20 by 300 - 20, that is 580 x 280, and its lower-left corner
  // moves to (-290, -140). No layout call follows, so the getters must already give the new
  // values.
  parent.SetSizeDelta({600, 300});
  EXPECT_NEAR(stretched.Size().x, 580, kEps);
  // The corner child keeps its offset from the grown parent's bottom-left corner.
  ExpectNear(corner.Object().LocalPosition(), {-290 + 10, -140 + 10}, "corner");
  Vec2 screen[4];
  corner.ScreenCorners(screen);
  ExpectNear(screen[0], Screen({-280, -130}), "bottom-left on screen");
}

TEST_F(UiLayoutTest, ALocalPositionSetFromOutsideBecomesTheAnchoredPosition) {
  UiRect& parent = Rect("Parent", nullptr, {0, 0}, {400, 200});
  UiRect& r = Rect("R", &parent.Object(), {0, 0}, {20, 20}, {0, 0}, {0, 0});
  r.Object().SetLocalPosition({-150, -60});  // as a tween or a clip would
  ExpectNear(r.AnchoredPosition(), {50, 40}, "adopted");
  // The left edge moves from -200 to -250, and the adopted offset of 50 puts the rectangle at
  // -200. Had the local write not been adopted, the resize would place it from the old anchored
  // position (0, 0).
  parent.SetSizeDelta({500, 200});  // the parent grows 50 to the left
  ExpectNear(r.Object().LocalPosition(), {-200, -60}, "kept relative to the anchor");
}

TEST_F(UiLayoutTest, ScreenCanvasScalesByWidthOrHeightMatch) {
  auto& scaler = canvas_->Object().AddComponent<CanvasScaler>();
  UiRect& corner = Rect("Corner", nullptr, {-20, 30}, {100, 50}, {1, 0}, {1, 0}, {1, 0});
  struct Case {
    Vec2 screen;
    float match;
    float wantScale;
    Vec2 wantCanvas;
  };
  // The wanted numbers rest on a design size of 1080 x 1920. Match 0 uses the width ratio and
  // match 1 the height ratio: 1600 / 1920 = 0.833, and 1200 / 0.833 = 1440 canvas units across.
  // Halfway is the geometric mean, not the average: ratios 2 and 1 give sqrt(2), not 1.5.
  const Case cases[] = {
      {{1080, 2400}, 0, 1, {1080, 2400}},           // a taller phone keeps the design width
      {{1200, 1600}, 1, 1600.0f / 1920, {1440, 1920}},  // a wider screen keeps the design height
      {{540, 960}, 0, 0.5f, {1080, 1920}},
      {{2160, 1920}, 0.5f, std::sqrt(2.0f), {2160 / std::sqrt(2.0f), 1920 / std::sqrt(2.0f)}},
  };
  for (const Case& c : cases) {
    // The screen size is static rather than held by this canvas. It and the match value must be in
    // place before UpdateLayout works out the scale.
    Canvas::SetScreenSize(c.screen);
    scaler.matchWidthOrHeight = c.match;
    canvas_->UpdateLayout();
    std::string what = "screen " + std::to_string(c.screen.x) + " x " + std::to_string(c.screen.y);
    EXPECT_NEAR(canvas_->ScaleFactor(), c.wantScale, kEps) << what;
    ExpectNear(canvas_->Size(), c.wantCanvas, what);
    // The bottom-right anchored rectangle stays 20 canvas units from the right edge and 30 up.
    Vec2 screen[4];
    corner.ScreenCorners(screen);
    ExpectNear(screen[3], {c.screen.x - 20 * c.wantScale, c.screen.y - 30 * c.wantScale}, what);
    Vec2 local;
    // Corner 1 is the top-left, 100 left of and 50 above the bottom-right pivot. The local result
    // is in canvas units, so it is the same in each row whatever the scale.
    ASSERT_TRUE(corner.ScreenToLocal(screen[1], local));
    ExpectNear(local, {-100, 50}, what + ": back to local");
  }
}

TEST_F(UiLayoutTest, WorldCanvasPlacesCanvasUnitsInTheWorld) {
  SceneObject& cameraObject = engine().CreateObject("Camera");
  cameraObject.SetLocalPosition({1, 0});
  cameraObject.AddComponent<Camera>();  // 100 pixels per world unit
  SceneObject& building = engine().CreateObject("Building");
  building.SetLocalPosition({3, 2});
  UiRect& root = UiRect::Create("Panel", &building);
  root.SetSizeDelta({200, 100});
  auto& canvas = root.Object().AddComponent<Canvas>();
  canvas.mode = CanvasMode::World;
  UiRect& child = Rect("Child", &root.Object(), {50, 0}, {10, 10});

  // The panel is centred on the building at (3, 2). The child's lower-left corner is at canvas (50
  // - 5, 0 - 5), which at 100 units per world unit is (0.45, -0.05) from there.
  Vec2 world[4];
  child.WorldCorners(world);
  ExpectNear(world[0], {3 + 0.45f, 2 - 0.05f}, "100 canvas units per world unit");
  ExpectNear(canvas.CanvasToWorld({100, 50}), {4, 2.5f}, "canvas to world");
  ExpectNear(canvas.WorldToCanvas({4, 2.5f}), {100, 50}, "world to canvas");
  // Through the camera: world (3.5, 2) is 2.5 units right of the camera and 2 up.
  Vec2 local;
  ASSERT_TRUE(child.ScreenToLocal({540 + 250, 960 - 200}, local));
  ExpectNear(local, {0, 0}, "screen to the child's centre");
}

TEST_F(UiLayoutTest, CameraCanvasCoversItsCamerasViewport) {
  auto& camera = engine().CreateObject("UiCamera").AddComponent<Camera>();
  camera.viewportPosition = {0.5f, 0};  // the right half of the screen
  camera.viewportSize = {0.5f, 1};
  UiRect& root = UiRect::Create("CameraCanvas");
  auto& canvas = root.Object().AddComponent<Canvas>();
  canvas.mode = CanvasMode::ScreenCamera;
  canvas.camera = Ref<Camera>(&camera);
  canvas.UpdateLayout();
  ExpectNear(canvas.Size(), {540, 1920}, "size of the viewport");
  UiRect& r = Rect("TopLeft", &root.Object(), {0, 0}, {10, 10}, {0, 1}, {0, 1}, {0, 1});
  Vec2 local;
  // The viewport starts at x = 540, so this point is 5 right and 5 down from its top-left corner.
  // The rectangle's pivot is on that corner and local y points up, hence (5, -5).
  ASSERT_TRUE(r.ScreenToLocal({545, 5}, local));
  ExpectNear(local, {5, -5}, "the canvas's top-left is the viewport's");
  // Through the camera into the world: the viewport's centre is the camera's position.
  ExpectNear(canvas.CanvasToWorld({0, 0}), camera.Object().Position(), "canvas centre in the world");
}

TEST_F(UiLayoutTest, ClipsKeyUiProperties) {
  // Clips are cached, so one loaded earlier under the same name could be played instead of the
  // file written next.
  Clip::ClearCache();
  WriteResource("Clips/Ui/Show.json", R"({"version": 1, "name": "Show", "length": 1, "tracks": [
    {"path": "Panel", "property": "anchoredPosition", "keys": [[0, [0, -100]], [1, [0, 0]]]},
    {"path": "Panel", "property": "sizeDelta", "keys": [[0, [100, 50]], [1, [300, 150]]]},
    {"path": "Panel", "property": "groupAlpha", "keys": [[0, 0], [1, 1]]},
    {"path": "Panel", "property": "alpha", "keys": [[0, 0], [1, 0.5]]},
    {"path": "Panel", "property": "fillAmount", "keys": [[0, 1], [1, 0]]}]})");
  UiRect& holder = Rect("Holder", nullptr, {0, 0}, {400, 400});
  UiRect& panel = Rect("Panel", &holder.Object(), {0, 0}, {10, 10});
  auto& group = panel.Object().AddComponent<UiCanvasGroup>();
  auto& image = panel.Object().AddComponent<UiImage>();
  auto& player = holder.Object().AddComponent<ClipPlayer>();
  player.clips = {"Ui/Show"};
  ASSERT_TRUE(player.Play("Show"));
  // Halfway between the two keys of each track: y from -100 to 0 gives -50, and 100 x 50 to 300 x
  // 150 gives 200 x 100. The groupAlpha track drives the canvas group while alpha drives the
  // image's colour, so 0.5 and 0.25 show that the two are kept apart.
  player.Sample(0.5f);
  ExpectNear(panel.AnchoredPosition(), {0, -50}, "anchored position");
  ExpectNear(panel.Size(), {200, 100}, "size");
  EXPECT_NEAR(group.alpha, 0.5f, kEps);
  EXPECT_NEAR(image.color.a, 0.25f, kEps);
  EXPECT_NEAR(image.fillAmount, 0.5f, kEps);
  Clip::ClearCache();
}

// Opacity is written directly (templates, clips, code) and taken as 0..1 where groups combine.
TEST_F(UiLayoutTest, GroupOpacityCombinesClampedToZeroToOne) {
  struct Case {
    float outer, inner, want;
  };
  // Each factor is clamped before multiplying, not the product after: 1.5 x 0.5 wants 0.5 rather
  // than 0.75, and 0.5 x 2 wants 0.5 rather than 1.
  const Case cases[] = {{1, 0.5f, 0.5f}, {1.5f, 0.5f, 0.5f}, {0.5f, 2, 0.5f}, {-1, 1, 0}, {0.5f, 0.5f, 0.25f}};
  for (const Case& c : cases) {
    UiRect& outer = Rect("Outer", nullptr, {0, 0}, {10, 10});
    UiRect& inner = Rect("Inner", &outer.Object(), {0, 0}, {10, 10});
    outer.Object().AddComponent<UiCanvasGroup>().alpha = c.outer;
    inner.Object().AddComponent<UiCanvasGroup>().alpha = c.inner;
    EXPECT_NEAR(UiCanvasGroup::CombinedAlpha(inner.Object()), c.want, kEps) << c.outer << " x " << c.inner;
  }
}

TEST_F(UiLayoutTest, GridPlacesCellsFromTheStartCorner) {
  UiRect& panel = Rect("Grid", nullptr, {0, 0}, {330, 400}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1});
  auto& grid = panel.Object().AddComponent<UiGridLayout>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 20};
  grid.paddingLeft = 5;
  grid.paddingTop = 7;
  grid.constraint = UiGridLayout::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  std::vector<UiRect*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(&Rect("Cell" + std::to_string(i), &panel.Object(), {}, {1, 1}));
  SceneObject& hidden = Rect("Hidden", &panel.Object(), {}, {1, 1}).Object();
  hidden.SetActive(false);  // inactive children take no cell

  struct Case {
    UiGridLayout::Corner corner;
    UiGridLayout::Axis axis;
    int index;
    Vec2 wantOffset;  // top-left of the cell, right and down from the panel's top-left
  };
  using C = UiGridLayout::Corner;
  using A = UiGridLayout::Axis;
  // Columns step by 100 + 10 and rows by 50 + 20 from the padding (5, 7); seven cells make three
  // rows. Index 4 is column 1, row 1: (115, 77). The start corner mirrors the block: from the
  // lower right, index 6 is in the first column and third row counted from there, which is the
  // upper-right cell at (5 + 220, 7).
  const Case cases[] = {
      {C::UpperLeft, A::Horizontal, 0, {5, 7}},     {C::UpperLeft, A::Horizontal, 4, {115, 77}},
      {C::UpperLeft, A::Horizontal, 6, {5, 147}},   {C::UpperRight, A::Horizontal, 0, {225, 7}},
      {C::LowerLeft, A::Horizontal, 0, {5, 147}},   {C::LowerRight, A::Horizontal, 6, {225, 7}},
      {C::UpperLeft, A::Vertical, 1, {5, 77}},      {C::UpperLeft, A::Vertical, 3, {115, 7}},
  };
  for (const Case& c : cases) {
    grid.startCorner = c.corner;
    grid.startAxis = c.axis;
    canvas_->UpdateLayout();
    std::string what = "corner " + std::to_string(static_cast<int>(c.corner)) + " axis " +
                       std::to_string(static_cast<int>(c.axis)) + " cell " + std::to_string(c.index);
    EXPECT_EQ(grid.CellsFor(7).columns, 3) << what;
    EXPECT_EQ(grid.CellsFor(7).rows, 3) << what;
    UiRect& cell = *cells[c.index];
    ExpectNear(cell.Size(), {100, 50}, what);
    // The panel's pivot is its top-left corner, so its local top-left is the origin.
    Vec2 topLeft = cell.Object().LocalPosition() + Vec2{cell.Rect().x, cell.Rect().y + cell.Rect().height};
    // Wanted offsets count downwards and local y points up, so the sign of y flips.
    ExpectNear(topLeft, {c.wantOffset.x, -c.wantOffset.y}, what);
  }
}

TEST_F(UiLayoutTest, FlexibleGridFitsColumnsToTheWidthAndAlignsTheBlock) {
  UiRect& panel = Rect("Grid", nullptr, {0, 0}, {350, 400});
  auto& grid = panel.Object().AddComponent<UiGridLayout>();
  grid.cellSize = {100, 100};
  grid.spacing = {10, 10};
  EXPECT_EQ(grid.CellsFor(7).columns, 3);  // 3 x 100 + 2 x 10 = 320 <= 350 < 430
  EXPECT_EQ(grid.CellsFor(7).rows, 3);
  // Three columns would fit, but there are no more columns than cells.
  EXPECT_EQ(grid.CellsFor(2).columns, 2);
  grid.childAlignment = UiGridLayout::Alignment::UpperCenter;
  // Two cells take 210 of 350: the block starts 70 in.
  EXPECT_NEAR(grid.CellOffset(0, 2).x, 70, kEps);
  // With two rows fixed, seven cells need ceil(7 / 2) = 4 columns, 430 wide in a panel of 350: the
  // width no longer limits the count.
  grid.constraint = UiGridLayout::Constraint::FixedRowCount;
  grid.constraintCount = 2;
  EXPECT_EQ(grid.CellsFor(7).columns, 4);
  EXPECT_EQ(grid.CellsFor(7).rows, 2);
}

}  // namespace
}  // namespace sw::test
