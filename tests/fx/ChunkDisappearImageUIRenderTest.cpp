// The break-apart image drawn through the real canvas and renderer, with the render fixture's
// four-colour "quad" sprite (red top-left, green top-right, blue bottom-left, yellow bottom-right).
#include "platform/render/RenderTestFixture.h"
#include "fx/ChunkDisappearImageUI.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace sw::test {
namespace {

constexpr Rgba kBlack{0, 0, 0, 255};

class ChunkDisappearImageUIRenderTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    UiRect& root = UiRect::Create("Canvas");
    root.Object().AddComponent<Canvas>();
    UiRect& r = UiRect::Create("Cover", &root.Object());
    r.SetSizeDelta({400, 400});
    cover_ = &r.Object().AddComponent<ChunkDisappearImageUI>();
    cover_->atlas = kAtlas;
    cover_->sprite = "quad";
  }
  // Canvas point (x, y) is screen pixel (540 + x, 960 - y).
  Rgba At(Vec2 canvas) const { return ScreenPixel(static_cast<int>(540 + canvas.x), static_cast<int>(960 - canvas.y)); }
  static void ExpectColor(Rgba got, Rgba want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 3) << what;
    EXPECT_NEAR(got.g, want.g, 3) << what;
    EXPECT_NEAR(got.b, want.b, 3) << what;
  }

  ChunkDisappearImageUI* cover_ = nullptr;
};

TEST_F(ChunkDisappearImageUIRenderTest, EachTileShowsItsPartOfTheSprite) {
  cover_->Grid = {2, 2};
  cover_->InitData();
  Draw();
  ExpectColor(At({-100, 100}), kRed, "top-left");
  ExpectColor(At({100, 100}), kGreen, "top-right");
  ExpectColor(At({-100, -100}), kBlue, "bottom-left");
  ExpectColor(At({100, -100}), kYellow, "bottom-right");

  // The top row half way out: each of its tiles half its size and half transparent, over black.
  cover_->SetEffector(0.5f / cover_->EffectorTime());
  Draw();
  ExpectColor(At({-100, 100}), {128, 0, 0, 255}, "the top-left tile's centre");
  ExpectColor(At({-190, 190}), kBlack, "its corner is gone");
  ExpectColor(At({-190, -190}), kBlue, "the bottom row is whole");
}

TEST_F(ChunkDisappearImageUIRenderTest, ATurningTileCarriesItsPictureAround) {
  cover_->Grid = {1, 1};
  cover_->GridRotationAngle = 180;
  cover_->InitData();
  cover_->SetEffector(0.5f);  // half way: half size, a quarter turn counter-clockwise
  Draw();
  // The red top-left quarter of the picture is now at the bottom left, the green one top left.
  ExpectColor(At({-50, -50}), {128, 0, 0, 255}, "red turned to the bottom left");
  ExpectColor(At({-50, 50}), {0, 128, 0, 255}, "green turned to the top left");
  ExpectColor(At({50, 50}), {128, 128, 0, 255}, "yellow turned to the top right");
  ExpectColor(At({50, -50}), {0, 0, 128, 255}, "blue turned to the bottom right");
  ExpectColor(At({150, 150}), kBlack, "outside the shrunk tile");
}

}  // namespace
}  // namespace sw::test
