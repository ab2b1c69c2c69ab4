// A tutorial cover with a hole: drawn only outside the hole mask, and touches inside the hole
// reach what lies beneath.
#include "platform/device/Input.h"
#include "platform/render/RenderTestFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "ui/ZKHoleImage.h"
#include "ui/ZKHoleMask.h"

namespace uitest {
namespace {

using sw::test::Rgba;

// Positions are measured from the screen's centre with y up. Below is created first, and the cover
// is a child of the hole, so the cover lies over the green button and finds its mask in its
// parent.
class ZKHoleImageTest : public sw::test::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    engine().AddSystem<sw::UiEventSystem>();
    canvas_ = &sw::UiRect::Create("Canvas").Object().AddComponent<sw::Canvas>();
    // Under the cover: a green button filling the screen.
    sw::UiRect& below = Rect("Below", &canvas_->Object(), {}, {1080, 1920});
    auto& green = below.Object().AddComponent<sw::UiImage>();
    green.atlas = kAtlas;
    green.color = {0, 1, 0, 1};
    below.Object().AddComponent<sw::UiButton>().onClick.AddListener([this] { ++clicks_; });
    // The hole: a 200 x 200 mask right of centre, its own graphic hidden.
    sw::UiRect& hole = Rect("Hole", &canvas_->Object(), {200, 0}, {200, 200});
    hole.Object().AddComponent<sw::UiImage>().atlas = kAtlas;
    mask_ = &hole.Object().AddComponent<ZKHoleMask>();
    mask_->showMaskGraphic = false;
    // The cover: blue over the whole screen, inside the hole mask.
    sw::UiRect& cover = Rect("Cover", &hole.Object(), {-200, 0}, {4000, 4000});
    // At 4000 x 4000 the cover reaches far past the 200 x 200 mask, so a cover clipped to its
    // parent would show up at once in the pixel checks.
    cover_ = &cover.Object().AddComponent<ZKHoleImage>();
    cover_->atlas = kAtlas;
    cover_->color = {0, 0, 1, 1};
  }
  sw::UiRect& Rect(const std::string& name, sw::SceneObject* parent, sw::Vec2 position, sw::Vec2 size) {
    sw::UiRect& r = sw::UiRect::Create(name, parent);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    return r;
  }
  // Moves the origin to the top-left corner and turns y down: (200, 0) becomes pixel (740, 960).
  Rgba At(sw::Vec2 canvas) const {
    return ScreenPixel(static_cast<int>(540 + canvas.x), static_cast<int>(960 - canvas.y));
  }
  // Press and release are queued together and handled in a single frame, at the same point, so
  // they make one click.
  void Tap(sw::Vec2 canvas) {
    const sw::Vec2 screen{540 + canvas.x, 960 - canvas.y};
    engine().Input().Push(sw::PointerEvent{sw::PointerPhase::Down, screen, 0});
    engine().Input().Push(sw::PointerEvent{sw::PointerPhase::Up, screen, 0});
    engine().RunFrames(1);
  }

  sw::Canvas* canvas_ = nullptr;
  ZKHoleMask* mask_ = nullptr;
  ZKHoleImage* cover_ = nullptr;
  int clicks_ = 0;
};

TEST_F(ZKHoleImageTest, TheCoverDrawsEverywhereButInsideTheHole) {
  Draw();
  EXPECT_EQ(At({200, 0}), kGreen) << "inside the hole";
  // The hole spans x 100 to 300 and y -100 to 100, so (290, 90) lies just inside its corner, while
  // (200, 150) below is 50 above its upper edge.
  EXPECT_EQ(At({290, 90}), kGreen);
  EXPECT_EQ(At({0, 0}), kBlue);
  EXPECT_EQ(At({200, 150}), kBlue);
  EXPECT_EQ(At({-500, -900}), kBlue) << "the cover is not clipped to its mask";

  mask_->Object().GetComponent<sw::UiRect>()->SetAnchoredPosition({-200, 300});
  // The cover moves with its parent, so it is shifted back by the opposite amount: -200 + 200 and
  // 300 - 300 put it at the centre again.
  cover_->Object().GetComponent<sw::UiRect>()->SetAnchoredPosition({200, -300});  // still the whole screen
  Draw();
  EXPECT_EQ(At({-200, 300}), kGreen) << "the hole follows the mask";
  EXPECT_EQ(At({200, 0}), kBlue);
}

TEST_F(ZKHoleImageTest, AMaskOnItsOwnObjectOrNoMaskDrawsTheWholeCover) {
  mask_->SetEnabled(false);
  Draw();
  EXPECT_EQ(At({200, 0}), kBlue) << "under no active mask it is a plain image";
  mask_->SetEnabled(true);
  // The cover's own mask shows its graphic, so the cover is still drawn and the pixel tells
  // whether there is a hole.
  cover_->Object().AddComponent<sw::UiMask>().showMaskGraphic = true;
  Draw();
  EXPECT_EQ(At({200, 0}), kBlue) << "a mask of its own turns the hole off";
}

TEST_F(ZKHoleImageTest, TouchesInsideTheHolePassThroughAndOthersStopAtTheCover) {
  Tap({200, 0});
  // The count rises only when a tap reaches the green button beneath, so an unchanged count means
  // that the cover took the touch.
  EXPECT_EQ(clicks_, 1);
  Tap({0, 0});
  Tap({200, 150});
  EXPECT_EQ(clicks_, 1) << "the cover takes touches outside the hole";
  // Deactivating the object takes its child, the cover, out as well, so the tap reaches the
  // button. Disabling only the mask component, further down, leaves the cover in place.
  mask_->Object().SetActive(false);
  Tap({0, 0});
  EXPECT_EQ(clicks_, 2) << "with the hole inactive its cover is gone too";
  // The object has to be active again first, or there would be no cover to take the next tap.
  mask_->Object().SetActive(true);
  mask_->SetEnabled(false);
  Tap({200, 0});
  EXPECT_EQ(clicks_, 2) << "a disabled hole mask accepts every touch, so the cover takes it";
}

}  // namespace
}  // namespace uitest
