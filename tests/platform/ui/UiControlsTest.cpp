/*
 * Drives sliders, scroll views, toggles and buttons with queued pointer events and checks the
 * values, positions and callbacks that result. Tests give points in canvas units with the origin
 * at the centre, convert them with Screen, push them as pointer phases and then run frames so the
 * controls react. Controls are built from plain rectangles and wired by hand, and the scroll tests
 * reuse the slider fixture for its Drag helper.
 */
#include "platform/ui/UiTestKit.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiToggle.h"

namespace sw::test {
namespace {

class UiControlsTest : public UiFixture {
 protected:
  // A 400 x 40 slider centred on the canvas: a fill area and a handle area that span it, a fill
  // and a 40-wide handle.
  UiSlider& MakeSlider(float min = 0, float max = 1) {
    UiRect& root = Rect("Slider", nullptr, {0, 0}, {400, 40});
    root.Object().AddComponent<UiImage>();
    UiRect& fillArea = Rect("FillArea", &root.Object(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
    // Anchored to the left edge with no width of its own, so the fill is empty until the slider
    // moves its right anchor. At full value that anchor reaches 1.
    UiRect& fill = Rect("Fill", &fillArea.Object(), {0, 0}, {0, 0}, {0, 0}, {0, 1});
    UiRect& handleArea = Rect("HandleArea", &root.Object(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
    UiRect& handle = Rect("Handle", &handleArea.Object(), {0, 0}, {40, 0});
    handle.Object().AddComponent<UiImage>();
    auto& slider = root.Object().AddComponent<UiSlider>();
    slider.minValue = min;
    slider.maxValue = max;
    slider.fillRect = Ref<UiRect>(&fill);
    slider.handleRect = Ref<UiRect>(&handle);
    slider.SetValueWithoutNotify(min);
    return slider;
  }

  // Queues a press, the moves and a release at the last point, then runs a single frame for all of
  // them. The list must hold at least one point, because the release reads its last element.
  void Drag(Vec2 from, std::initializer_list<Vec2> through) {
    Push(PointerPhase::Down, Screen(from));
    for (Vec2 p : through) Push(PointerPhase::Move, Screen(p));
    Push(PointerPhase::Up, Screen(*(through.end() - 1)));
    Frame();
  }
};

TEST_F(UiControlsTest, SliderValueFollowsThePointerAlongTheTrack) {
  UiSlider& slider = MakeSlider(10, 20);
  std::vector<float> reported;
  slider.onValueChanged.AddListener([&](float v) { reported.push_back(v); });
  // The track runs from -200 to 200. The press at -100 misses the handle, so the value jumps
  // there: 100 / 400 of the range 10 to 20 is 12.5. Then x = 150 gives 350 / 400, or 18.75. The
  // press and three moves make four reports; the release repeats the last position and adds none.
  Drag({-100, 0}, {{0, 5}, {150, -30}, {400, 0}});  // press at a quarter, drag past the end
  ASSERT_EQ(reported.size(), 4u);
  EXPECT_NEAR(reported[0], 12.5f, 1e-4);
  EXPECT_NEAR(reported[1], 15, 1e-4);
  EXPECT_NEAR(reported[2], 18.75f, 1e-4) << "only the position along the track counts";
  EXPECT_NEAR(reported[3], 20, 1e-4) << "clamped at the end";
  // The fill covers the track to the value and the handle sits on it.
  UiRect& fill = *slider.fillRect.Get();
  EXPECT_EQ(fill.AnchorMax(), (Vec2{1, 1}));
  slider.SetValue(12.5f);
  // 12.5 is a quarter of the range, so the fill is 100 of 400 wide and the handle's centre is at
  // -200 + 100 = -100.
  EXPECT_NEAR(fill.Size().x, 100, 1e-3);
  Vec2 handle[4];
  slider.handleRect.Get()->ScreenCorners(handle);
  // Corners 0 and 3 are on opposite sides, so the mean of their x is the handle's centre.
  EXPECT_NEAR((handle[0].x + handle[3].x) / 2, Screen({-100, 0}).x, 1e-3);
}

TEST_F(UiControlsTest, GrabbingTheHandleKeepsTheOffsetAndWholeNumbersRound) {
  UiSlider& slider = MakeSlider(0, 8);
  slider.wholeNumbers = true;
  slider.SetValue(4);  // handle centred on the canvas
  // The press at 15 is inside the 40-wide handle, so the offset is kept and the centre goes to 50:
  // 250 / 400 of 8 is 5.
  Drag({15, 0}, {{65, 0}});  // grabbed 15 right of the handle's centre, moved 50 right
  EXPECT_EQ(slider.Value(), 5) << "50 of 400 is one step; the grab offset is not a jump";
  slider.direction = UiSlider::Direction::RightToLeft;
  slider.SetValue(0);
  // At 0 the reversed handle sits at the right end, so this press misses it and sets the value:
  // 100 / 400 of 8, measured from the right, is 2.
  Drag({100, 0}, {{100, 0}});
  EXPECT_EQ(slider.Value(), 2) << "reversed: the right end is the minimum";
  slider.SetInteractable(false);
  // An enabled slider would follow this drag to 6; a disabled one ignores it.
  Drag({-200, 0}, {{-100, 0}});
  EXPECT_EQ(slider.Value(), 2);
}

class UiScrollTest : public UiControlsTest {
 protected:
  // A 300 x 400 viewport over a 300 x 1000 content whose top starts at the viewport's top.
  void SetUp() override {
    UiControlsTest::SetUp();
    UiRect& view = Rect("Scroll", nullptr, {0, 0}, {300, 400});
    view.Object().AddComponent<UiImage>();
    // Anchored and pivoted at the viewport's top edge, so the anchored y is how far the content
    // has scrolled up: 0 at the top and 1000 - 400 = 600 at the bottom.
    content_ = &Rect("Content", &view.Object(), {0, 0}, {0, 1000}, {0, 1}, {1, 1}, {0.5f, 1});
    scroll_ = &view.Object().AddComponent<UiScrollView>();
    scroll_->content = Ref<UiRect>(content_);
    scroll_->horizontal = false;
    // Without inertia the content stops where the pointer leaves it, which lets tests compare
    // exact positions after a drag.
    scroll_->inertia = false;
  }
  float Y() const { return content_->AnchoredPosition().y; }

  UiRect* content_ = nullptr;
  UiScrollView* scroll_ = nullptr;
};

TEST_F(UiScrollTest, DraggingMovesTheContentWithinItsBounds) {
  EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 1, 1e-4) << "at the top";
  Drag({0, 0}, {{20, 100}, {40, 250}});  // dragging up scrolls down; x is locked
  EXPECT_NEAR(Y(), 250, 1e-3);
  EXPECT_NEAR(content_->AnchoredPosition().x, 0, 1e-3);
  EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 1 - 250.0f / 600, 1e-4);
  // From 250 this would reach 1250, so the clamp at 600 decides the result.
  Drag({0, 0}, {{0, 1000}});
  EXPECT_NEAR(Y(), 600, 1e-3) << "clamped: the bottom of the content meets the viewport's";
  EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 0, 1e-4);
  Drag({0, 0}, {{0, -2000}});
  EXPECT_NEAR(Y(), 0, 1e-3);
  scroll_->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(Y(), 300, 1e-3);
}

TEST_F(UiScrollTest, InertiaGlidesAfterReleaseAndStopsAtTheEdge) {
  scroll_->inertia = true;
  Push(PointerPhase::Down, Screen({0, 0}));
  Frame();
  // One move per frame, unlike Drag, so that the content has a speed over time when the pointer
  // lifts.
  for (int i = 1; i <= 5; ++i) {
    Push(PointerPhase::Move, Screen({0, i * 20.0f}));
    Frame();
  }
  Push(PointerPhase::Up, Screen({0, 100}));
  Frame();
  const float released = Y();
  EXPECT_GT(scroll_->Velocity().y, 0);
  engine().RunFrames(20);
  EXPECT_GT(Y(), released + 50) << "keeps moving after the finger lifts";
  engine().RunSeconds(10);
  EXPECT_LE(Y(), 600 + 1e-3);
  // Compared exactly, so the speed has to end at zero and not merely become small.
  EXPECT_EQ(scroll_->Velocity(), Vec2{}) << "comes to rest";
}

TEST_F(UiScrollTest, ElasticContentSpringsBackAfterOverscroll) {
  scroll_->movementType = UiScrollView::Movement::Elastic;
  Push(PointerPhase::Down, Screen({0, 0}));
  Push(PointerPhase::Move, Screen({0, -200}));  // pull down past the top
  Frame();
  EXPECT_LT(Y(), 0);
  // Past the edge the content follows by less than the pointer's 200. Inertia is still off here,
  // so the return after release comes from the elastic movement alone.
  EXPECT_GT(Y(), -200) << "resisted";
  Push(PointerPhase::Up, Screen({0, -200}));
  Frame();
  engine().RunSeconds(2);
  EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(UiControlsTest, TogglesInAGroupKeepOneOn) {
  auto& group = Rect("Group", nullptr, {0, 0}, {600, 100}).Object().AddComponent<UiToggleGroup>();
  std::vector<UiToggle*> toggles;
  std::string changes;
  for (int i = 0; i < 3; ++i) {
    // Centres are at -200, 0 and 200, each 100 wide, so a tap at 200 hits the last toggle.
    UiRect& r = Rect("T" + std::to_string(i), &group.Object(), {-200.0f + 200 * i, 0}, {100, 100});
    r.Object().AddComponent<UiImage>();
    UiRect& check = Rect("Check", &r.Object(), {0, 0}, {50, 50});
    auto& mark = check.Object().AddComponent<UiImage>();
    auto& t = r.Object().AddComponent<UiToggle>();
    t.graphic = Ref<UiGraphic>(&mark);
    t.SetGroup(&group);
    // The index is captured by value because the loop changes it; the string is captured by
    // reference so all three listeners write to one log.
    t.onValueChanged.AddListener([&changes, i](bool on) { changes += std::to_string(i) + (on ? "+" : "-"); });
    toggles.push_back(&t);
  }
  Frame();  // the group turns its first toggle on
  EXPECT_TRUE(toggles[0]->IsOn());
  changes.clear();
  Tap(Screen({200, 0}));
  // The old toggle reports off before the new one reports on.
  EXPECT_EQ(changes, "0-2+");
  EXPECT_TRUE(toggles[2]->graphic.Get()->Enabled());
  EXPECT_FALSE(toggles[0]->graphic.Get()->Enabled());
  Tap(Screen({200, 0}));
  EXPECT_TRUE(toggles[2]->IsOn()) << "the last one on cannot be switched off";
  group.allowSwitchOff = true;
  Tap(Screen({200, 0}));
  EXPECT_FALSE(toggles[2]->IsOn());
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(UiControlsTest, AButtonClickCallsEveryListenerOnce) {
  UiRect& r = Rect("Button", nullptr, {0, 0}, {200, 100});
  r.Object().AddComponent<UiImage>();
  auto& button = r.Object().AddComponent<UiButton>();
  std::string calls;
  // The returned id is what removal needs later. Listeners run in the order they were added.
  int first = button.onClick.AddListener([&] { calls += "a"; });
  button.onClick.AddListener([&] { calls += "b"; });
  Tap(Screen({90, 40}));
  EXPECT_EQ(calls, "ab");
  button.onClick.RemoveListener(first);
  Tap(Screen({0, 0}));
  Tap(Screen({0, 300}));  // outside
  // After the removal the tap inside adds one b, and the tap outside adds nothing.
  EXPECT_EQ(calls, "abb");
}

}  // namespace
}  // namespace sw::test
