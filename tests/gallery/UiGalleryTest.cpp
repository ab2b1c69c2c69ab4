/*
 * Runs the UI gallery scenes in two ways: two tests draw them into an offscreen window and compare
 * the picture with a reference, and one plays them through pushed pointer events with no window at
 * all. The helpers find components by scene path, turn their rectangles into screen points and
 * feed taps and drags to the engine a frame at a time, so the widgets react through the event
 * system and not through direct calls.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"
#include "platform/render/Window.h"
#include "support/GoldenImage.h"

namespace sw::test {
namespace {

// The UI gallery scenes from the built resources with the UI event system, as the game runs them.
class UiGalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>(EngineOptions{true, SPINWARD_RESOURCES_DIR});
    engine_->AddSystem<UiEventSystem>();
  }
  // Draws every frame from now on, into the offscreen design screen.
  void OpenWindow() {
    // Only the picture tests call this, and they must do so before ExpectGolden, which captures
    // from this window.
    WindowOptions options;
    options.headless = true;
    window_ = &engine_->AddSystem<Window>(options);
    ASSERT_TRUE(window_->IsOpen()) << window_->Error();
  }
  void TearDown() override { engine_.reset(); }

  void Load(const char* scene) {
    ASSERT_TRUE(engine_->Scenes().Exists(scene));
    engine_->Scenes().LoadNow(scene);
  }
  template <class T>
  T& Get(const char* path) {
    // A reference cannot be null, so a missing object or component ends the test with an
    // exception, which GoogleTest reports as a failure.
    SceneObject* o = engine_->Find(path);
    EXPECT_NE(o, nullptr) << path;
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c) throw std::runtime_error(std::string("no such component at ") + path);
    return *c;
  }
  // The screen point at the centre of a rectangle.
  Vec2 CentreOf(const char* path) {
    Vec2 c[4];
    Get<UiRect>(path).ScreenCorners(c);
    // Corners 0 and 2 lie opposite each other, so their mean is the centre: (10, 20) and (110, 60)
    // give (60, 40).
    return (c[0] + c[2]) * 0.5f;
  }
  void Tap(Vec2 p) {
    engine_->Input().Push(PointerEvent{PointerPhase::Down, p, 0});
    // The frame between press and release lets the event system handle each on its own.
    engine_->RunFrames(1);
    engine_->Input().Push(PointerEvent{PointerPhase::Up, p, 0});
    engine_->RunFrames(1);
  }
  void Drag(Vec2 from, Vec2 to, int steps = 6) {
    engine_->Input().Push(PointerEvent{PointerPhase::Down, from, 0});
    engine_->RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
      // The cast avoids integer division, which would hold the pointer at `from` until the last
      // step. With 6 steps it goes 1/6, 2/6 and so on, and the last move lands exactly on `to`.
      engine_->Input().Push(PointerEvent{PointerPhase::Move, Vec2::Lerp(from, to, static_cast<float>(i) / steps), 0});
      engine_->RunFrames(1);
    }
    engine_->Input().Push(PointerEvent{PointerPhase::Up, to, 0});
    engine_->RunFrames(1);
  }

  void ExpectGolden(const std::string& name) {
    SDL_Surface* shot = window_->Capture();
    EXPECT_TRUE(MatchesGolden(shot, name));
    // The captured surface is the caller's to free.
    if (shot) SDL_FreeSurface(shot);
  }

  std::unique_ptr<Engine> engine_;
  // Owned by the engine; null in a test that draws nothing.
  Window* window_ = nullptr;
};

TEST_F(UiGalleryTest, TextGalleryMatchesItsGolden) {
  OpenWindow();
  Load("GalleryText");
  engine_->RunFrames(20);
  ExpectGolden("GalleryText");
}

TEST_F(UiGalleryTest, UiGalleryMatchesItsGolden) {
  OpenWindow();
  Load("GalleryUi");
  engine_->RunFrames(20);
  ExpectGolden("GalleryUi");
}

TEST_F(UiGalleryTest, TheUiGalleryAnswersAPlayer) {
  Load("GalleryUi");
  engine_->RunFrames(2);
  Tap(CentreOf("UiCanvas/Count"));
  Tap(CentreOf("UiCanvas/Count"));
  EXPECT_EQ(Get<UiText>("UiCanvas/Clicks").text, "Clicked 2 times");

  UiButton& disabled = Get<UiButton>("UiCanvas/Disabled");
  EXPECT_FALSE(disabled.Interactable());
  Tap(CentreOf("UiCanvas/Switch"));
  // The same button is looked at before and after, so the change can only come from the tap on the
  // switch.
  EXPECT_TRUE(disabled.Interactable());
  EXPECT_EQ(Get<UiText>("UiCanvas/Switch/Label").text, "Disable");

  Tap(CentreOf("UiCanvas/Choices/Hard"));
  EXPECT_TRUE(Get<UiToggle>("UiCanvas/Choices/Hard").IsOn());
  // Nobody taps Easy: choosing Hard has to switch it off.
  EXPECT_FALSE(Get<UiToggle>("UiCanvas/Choices/Easy").IsOn());
  Tap(CentreOf("UiCanvas/Sound"));
  EXPECT_FALSE(Get<UiToggle>("UiCanvas/Sound").IsOn());

  // Press the slider's track at its right end.
  Vec2 track[4];
  Get<UiRect>("UiCanvas/Slider/HandleArea").ScreenCorners(track);
  // One point inside the right edge, so that the press still lands on the track. The value may
  // then fall just short of 1, hence the bound of 0.99. Corners 0 and 1 share the left side, and
  // their mean y is the track's middle.
  Tap({track[2].x - 1, (track[0].y + track[1].y) / 2});
  EXPECT_GT(Get<UiSlider>("UiCanvas/Slider").Value(), 0.99f);
  EXPECT_NE(Get<UiText>("UiCanvas/Values").text.find("1.00"), std::string::npos);

  // Scroll the list up by dragging from a row (the row's press is handed to the scroll view).
  UiScrollView& list = Get<UiScrollView>("UiCanvas/Scroll");
  Vec2 start = CentreOf("UiCanvas/Scroll");
  // Screen y grows downwards, so this drags 300 points up, 50 a frame. The position is 1 at the
  // top of the list and falls towards 0 at its end.
  Drag(start, start - Vec2{0, 300});
  EXPECT_LT(list.VerticalNormalizedPosition(), 0.99f);
  // Leaves time for the glide after the release to die down; an overshoot left standing would show
  // as a negative position.
  engine_->RunSeconds(3);
  EXPECT_GE(list.VerticalNormalizedPosition(), 0) << "the glide stops at the end of the list";
}

}  // namespace
}  // namespace sw::test
