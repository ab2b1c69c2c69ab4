/*
 * Renders whole frames of UI and compares single pixels of the result with wanted colours. A test
 * builds images, text or canvases, calls Draw, and then reads pixels at canvas points through At,
 * or at world points for the canvas that lives in the world. The background is opaque black, so
 * black at a sampled point means that nothing visible covered it.
 */
#include <SDL.h>

#include "platform/render/RenderTestFixture.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/text/Font.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMask.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace sw::test {
namespace {

// Screen canvases over the render fixture's black camera. Canvas point (x, y) is screen pixel
// (540 + x, 960 - y).
class UiRenderTest : public RenderFixture {
 protected:
  // The base comes first: it brings up the engine that the canvas is created in. There is no
  // scaler here, so one canvas unit is one pixel.
  void SetUp() override {
    RenderFixture::SetUp();
    UiRect& root = UiRect::Create("Canvas");
    canvas_ = &root.Object().AddComponent<Canvas>();
  }

  UiImage& Image(const std::string& name, SceneObject* parent, Vec2 position, Vec2 size, const std::string& sprite = "",
                 Color color = Color::White()) {
    UiRect& r = UiRect::Create(name, parent ? parent : &canvas_->Object());
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    auto& image = r.Object().AddComponent<UiImage>();
    image.atlas = kAtlas;
    image.sprite = sprite;
    image.color = color;
    return image;
  }
  static Vec2 Screen(Vec2 canvas) { return {540 + canvas.x, 960 - canvas.y}; }
  Rgba At(Vec2 canvas) const {
    Vec2 s = Screen(canvas);
    return ScreenPixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  Canvas* canvas_ = nullptr;
};

TEST_F(UiRenderTest, ImagesDrawTheirSpriteUprightOverTheRectangle) {
  Image("Plain", nullptr, {-300, 0}, {100, 100}, "", {0, 0, 1, 1});
  // Each sample of this sprite lies in the middle of one 100 x 100 quadrant, so a flipped or
  // turned sprite shows up as swapped colours.
  Image("Quad", nullptr, {0, 0}, {200, 200}, "quad");
  Draw();
  EXPECT_EQ(At({-300, 0}), kBlue);
  EXPECT_EQ(At({-360, 0}), (Rgba{0, 0, 0, 255})) << "outside the plain image";
  EXPECT_EQ(At({-50, 50}), kRed) << "the sprite's top-left quadrant is at the top-left";
  EXPECT_EQ(At({50, 50}), kGreen);
  EXPECT_EQ(At({-50, -50}), kBlue);
  EXPECT_EQ(At({50, -50}), kYellow);
}

TEST_F(UiRenderTest, MasksClipTheirChildrenAndGroupsFadeThem) {
  UiImage& viewport = Image("Viewport", nullptr, {0, 0}, {100, 100}, "", {0, 1, 0, 1});
  auto& mask = viewport.Object().AddComponent<UiMask>();
  // The hidden graphic still clips. Wide covers y from -25 to 25, so at (0, 40) the viewport's
  // green would be seen if it were drawn.
  mask.showMaskGraphic = false;
  Image("Wide", &viewport.Object(), {0, 0}, {400, 50}, "white");
  UiImage& faded = Image("Faded", nullptr, {0, 300}, {100, 100}, "white");
  faded.Object().AddComponent<UiCanvasGroup>().alpha = 0.5f;
  Draw();
  EXPECT_EQ(At({0, 0}), kWhite);
  EXPECT_EQ(At({45, 0}), kWhite);
  EXPECT_EQ(At({100, 0}), (Rgba{0, 0, 0, 255})) << "clipped by the mask";
  EXPECT_EQ(At({0, 40}), (Rgba{0, 0, 0, 255})) << "the mask's own graphic is hidden";
  // White at opacity 0.5 over black is 127.5; the tolerance of 2 allows for rounding.
  Rgba half = At({0, 300});
  EXPECT_NEAR(half.r, 128, 2);
}

TEST_F(UiRenderTest, AGraphicDrawnOutsideItsMasksIsNotClippedByThem) {
  struct OutsideImage : UiImage {
    bool DrawsOutsideMasks() const override { return true; }
  };
  UiImage& outer = Image("Outer", nullptr, {0, 0}, {300, 300}, "", {0, 1, 0, 1});
  outer.Object().AddComponent<UiMask>().showMaskGraphic = false;
  UiImage& inner = Image("Inner", &outer.Object(), {0, 0}, {100, 100}, "", {0, 1, 0, 1});
  inner.Object().AddComponent<UiMask>().showMaskGraphic = false;
  // The cover reaches 300 to each side, the outer mask 150 and the inner one 50. So (250, 250) is
  // outside both, and (0, 100) is inside the outer but outside the inner.
  UiRect& r = UiRect::Create("Cover", &inner.Object());
  r.SetSizeDelta({600, 600});
  auto& cover = r.Object().AddComponent<OutsideImage>();
  cover.color = {0, 0, 1, 1};
  // An ordinary sibling drawn after the cover: red where the inner mask lets it through, up to x =
  // 50, and gone at x = 100, where the cover's blue shows.
  Image("Clipped", &inner.Object(), {0, 0}, {600, 20}, "", {1, 0, 0, 1});
  Draw();
  EXPECT_EQ(At({250, 250}), kBlue) << "outside both masks";
  EXPECT_EQ(At({0, 100}), kBlue);
  EXPECT_EQ(At({0, 0}), kRed) << "its siblings stay clipped";
  EXPECT_EQ(At({100, 0}), kBlue);

  // On its own a plain image.
  cover.Object().SetParent(&canvas_->Object());
  cover.Object().SetSiblingIndex(0);
  Draw();
  EXPECT_EQ(At({250, 250}), kBlue);
}

TEST_F(UiRenderTest, APictureMadeAtRunTimeDrawsLikeAnAtlasSprite) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
  SpriteFrame frame;
  frame.name = "https://example.invalid/icon.png";
  SpriteLibrary& library = engine().Sprites();
  EXPECT_EQ(library.Loaded("Picture/icon"), nullptr);
  library.Find(frame.name, "Picture/icon");  // asked for before it exists: remembered as missing
  // Has to replace the miss remembered by the Find above; otherwise the picture would stay unknown
  // under this name.
  const SpriteAtlas* added = library.AddAtlas("Picture/icon", SpriteAtlas::FromPicture("Picture/icon", picture, frame));
  SDL_FreeSurface(picture);  // the atlas keeps a copy
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(library.Loaded("Picture/icon"), added);
  EXPECT_EQ(library.AddAtlas("Picture/icon", nullptr), added) << "an atlas in use stays";

  UiImage& image = Image("Icon", nullptr, {0, 0}, {100, 100});
  image.SetSprite(library.Find(frame.name, "Picture/icon"));
  // The native size is the picture's 4 x 2 pixels, while the rectangle keeps its 100 x 100 and the
  // picture is stretched over it.
  EXPECT_EQ(image.NativeSize(), (Vec2{4, 2}));
  Draw();
  EXPECT_EQ(At({0, 0}), kRed);
  EXPECT_EQ(SpriteAtlas::FromPicture("Picture/none", nullptr, frame), nullptr);
}

TEST_F(UiRenderTest, RadialFillsCoverOnlyTheirSweep) {
  UiImage& cover = Image("Cover", nullptr, {0, 0}, {200, 200}, "white");
  cover.type = UiImage::Type::Filled;
  cover.fillMethod = UiImage::FillMethod::Radial360;
  cover.fillOrigin = 2;  // top
  // A quarter turn clockwise from the top covers just the top-right quadrant; the samples are the
  // middles of that one and its two neighbours.
  cover.fillAmount = 0.25f;
  Draw();
  EXPECT_EQ(At({50, 50}), kWhite);
  EXPECT_EQ(At({-50, 50}), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(At({50, -50}), (Rgba{0, 0, 0, 255}));
}

TEST_F(UiRenderTest, TextDrawsGlyphsInTheirColours) {
  UiRect& r = UiRect::Create("Label", &canvas_->Object());
  r.SetSizeDelta({800, 200});
  auto& label = r.Object().AddComponent<UiText>();
  label.face = FontFace::SimplifiedChinese;
  label.fontSize = 120;
  label.text = "<color=#ff0000>中</color><color=#00ff00>文</color>";
  Draw();
  // Count the pixels of each colour over each glyph's cell.
  const TextLayout& layout = label.Layout();
  // Steps by 2 both ways, so 100 hits stand for about 400 pixels. The match is exact, which leaves
  // out the blended edges of a glyph. Layout positions serve as canvas points because the label is
  // centred on the canvas.
  auto count = [&](int index, Rgba want) {
    const TextLayout::Char& c = layout.chars[index];
    int hits = 0;
    for (float x = c.pen.x; x < c.pen.x + c.advance; x += 2) {
      for (float y = c.pen.y - 10; y < c.pen.y + 100; y += 2) {
        Rgba p = At({x, y});
        if (p == want) ++hits;
      }
    }
    return hits;
  };
  EXPECT_GT(count(0, {255, 0, 0, 255}), 100);
  EXPECT_EQ(count(0, {0, 255, 0, 255}), 0);
  EXPECT_GT(count(1, {0, 255, 0, 255}), 100);
  EXPECT_EQ(renderer().LastFrame().drawCalls, 1) << "both glyphs come from one atlas page";
}

TEST_F(UiRenderTest, WorldCanvasesSortWithSprites) {
  SceneObject& panel = UiRect::Create("Panel").Object();
  panel.GetComponent<UiRect>()->SetSizeDelta({200, 200});
  panel.SetLocalPosition({2, 0});
  auto& world = panel.AddComponent<Canvas>();
  world.mode = CanvasMode::World;
  // Lies between the two sprites' orders, 0 and 10, so the canvas has to be drawn between them.
  world.sortingOrder = 5;
  Image("Red", &panel, {0, 0}, {200, 200}, "white", {1, 0, 0, 1});
  SpriteRenderer& below = AddSprite("Below", {2, 0});  // 1 x 1 white, order 0
  below.SetSprite("white");
  SpriteRenderer& above = AddSprite("Above", {2.5f, 0});
  above.sortingOrder = 10;
  above.color = {0, 0, 1, 1};
  Draw();
  EXPECT_EQ(WorldPixel({1.8f, 0.5f}), kRed) << "the canvas covers the sprite of a lower order";
  EXPECT_EQ(WorldPixel({2.8f, 0.2f}), kBlue) << "and is covered by one of a higher order";
  EXPECT_EQ(WorldPixel({1.2f, 0}), kRed) << "200 canvas units are 2 world units";
  // The panel spans x from 1 to 3, so 0.8 is just outside it.
  EXPECT_EQ(WorldPixel({0.8f, 0}), (Rgba{0, 0, 0, 255}));
}

}  // namespace
}  // namespace sw::test
