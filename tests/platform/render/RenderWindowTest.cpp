/*
 * Tests the window against a live SDL window instead of the headless one. Synthetic mouse and quit
 * events go into SDL's queue, the window reads them at the start of a frame, and the results show
 * up as pointer events in design pixels or as the engine's quit request.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/scene/Engine.h"
#include "platform/render/Window.h"

namespace sw {
namespace {

// A real (dummy-driver) window that is not portrait-shaped: 600 x 900 pixels fit the design screen
// at scale 900 / 1920 = 0.46875, 506.25 pixels wide, centred with 46.875 pixels either side.
class RenderWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine = std::make_unique<Engine>(EngineOptions{false, {}});
    engine->Scenes().CreateScene("Test");
    WindowOptions o;
    o.width = 600;
    o.height = 900;
    o.vsync = false;
    window = &engine->AddSystem<Window>(o);
    // Skipping here leaves out the test body, but TearDown still runs and destroys the engine.
    if (!window->IsOpen()) GTEST_SKIP() << "no window: " << window->Error();
  }
  void TearDown() override { engine.reset(); }

  // The motion and button members share one union, so the branch must fill the one that matches
  // the type. Since motion.state stays 0, a move counts as a drag only because of the button-down
  // pushed before it.
  void Push(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(window->Handle());
      e.motion.x = x, e.motion.y = y;
    } else {
      e.button.windowID = SDL_GetWindowID(window->Handle());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x, e.button.y = y;
    }
    SDL_PushEvent(&e);
  }

  std::unique_ptr<Engine> engine;
  Window* window = nullptr;
};

TEST_F(RenderWindowTest, TheDesignScreenIsLetterboxedAndPointersMapIntoIt) {
  Window::Viewport v = window->Letterbox();
  EXPECT_FLOAT_EQ(v.scale, 0.46875f);
  EXPECT_FLOAT_EQ(v.x, 46.875f);
  EXPECT_FLOAT_EQ(v.y, 0);
  // (300 - 46.875) / 0.46875 = 540 and 450 / 0.46875 = 960.
  Vec2 centre = window->WindowToDesign(300, 450);
  EXPECT_NEAR(centre.x, 540, 1e-3);
  EXPECT_NEAR(centre.y, 960, 1e-3);
  Vec2 corner = window->WindowToDesign(46.875f, 0);
  EXPECT_NEAR(corner.x, 0, 1e-3);
}

TEST_F(RenderWindowTest, MouseDragArrivesOnceAsDownMovesAndUpInDesignPixels) {
  Push(SDL_MOUSEMOTION, 100, 100);  // no button held: not a pointer event
  Push(SDL_MOUSEBUTTONDOWN, 300, 450);
  Push(SDL_MOUSEMOTION, 347, 450);
  Push(SDL_MOUSEBUTTONUP, 347, 497);
  Push(SDL_MOUSEBUTTONUP, 347, 497);  // a second up without a down is dropped
  window->BeginFrame();
  auto events = engine->Input().TakePointers();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].phase, PointerPhase::Down);
  EXPECT_EQ(events[1].phase, PointerPhase::Move);
  EXPECT_EQ(events[2].phase, PointerPhase::Up);
  // 47 window pixels are about 100.27 design pixels, so the move lands near x = 640.27.
  EXPECT_NEAR(events[1].position.x, 540 + 47 / 0.46875f, 0.01);
  EXPECT_NEAR(events[2].position.y, 960 + 47 / 0.46875f, 0.01);
  EXPECT_TRUE(engine->Input().TakePointers().empty());
}

TEST_F(RenderWindowTest, ClosingTheWindowEndsTheRunAndFramesDrawIntoIt) {
  engine->RunFrames(2);
  EXPECT_FALSE(engine->QuitRequested());
  SDL_Surface* shot = window->Capture();
  // The capture has the design size, not the window's 600 x 900, and the caller frees it.
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 1080);
  EXPECT_EQ(shot->h, 1920);
  SDL_FreeSurface(shot);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The quit event only takes effect once a frame reads the queue.
  engine->RunFrames(1);
  EXPECT_TRUE(engine->QuitRequested());
}

}  // namespace
}  // namespace sw
