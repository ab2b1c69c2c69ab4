/*
 * Opens an SDL window with a renderer, feeds SDL's events to the engine as input and draws the
 * letterboxed design area. BeginFrame empties the event queue, passing mouse and touch positions
 * through WindowToDesign, which uses the same Letterbox result as Render, so input and picture
 * agree. WaitForNextFrame paces the loop from the time kept in frameStart_. If construction fails,
 * error_ holds SDL's message and both handles are null.
 */
#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace sw {

Window::Window(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = SDL_GetError();
    return;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
  // The reverse holds as well: a mouse press must not also arrive as a finger, or it would push a
  // second pointer.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error_ = SDL_GetError();
    return;
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  // Falls back to software rendering, this time without asking for vsync.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error_ = SDL_GetError();
    SDL_DestroyWindow(window_);
    // Cleared so that window and renderer are either both present or both null.
    window_ = nullptr;
    return;
  }
  int w = 0, h = 0;
  // The size is read back in pixels, since on a high-DPI display it can exceed the requested one.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Device::SetScreen(w, h);
  frameStart_ = SDL_GetPerformanceCounter();
}

Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (window_ || renderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Window::Viewport Window::Letterbox() const {
  int w = kDesignWidth, h = kDesignHeight;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  // The smaller ratio keeps the whole design area visible, and the spare space is split evenly. An
  // output twice as wide as the design but equally high gives scale 1 and side bars of half a
  // design width each.
  float scale = std::min(static_cast<float>(w) / kDesignWidth, static_cast<float>(h) / kDesignHeight);
  return {(w - kDesignWidth * scale) * 0.5f, (h - kDesignHeight * scale) * 0.5f, scale};
}

Vec2 Window::WindowToDesign(float x, float y) const {
  // Mouse coordinates are in window points; the renderer may have more pixels (high DPI).
  int ww = 1, wh = 1, rw = 1, rh = 1;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &rw, &rh);
  // For a window 800 points wide with 1600 pixels, x = 100 becomes pixel 200; with a left bar of
  // 40 and scale 2 that is design x 80. Positions on the bars aren't clamped and fall outside the
  // design area.
  float px = x * static_cast<float>(rw) / static_cast<float>(std::max(ww, 1));
  float py = y * static_cast<float>(rh) / static_cast<float>(std::max(wh, 1));
  Viewport v = Letterbox();
  return {(px - v.x) / v.scale, (py - v.y) / v.scale};
}

void Window::ToggleFullscreen() {
  if (!window_) return;
  // The desktop flag includes the plain fullscreen bit, so either kind of fullscreen counts as
  // full.
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::BeginFrame() {
  Engine& engine = Engine::Get();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: engine.RequestQuit(); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // A held key counts once, which also keeps F11 from toggling back and forth.
        if (e.key.repeat) break;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
        engine.Input().Push(KeyEvent{e.type == SDL_KEYDOWN, SDL_GetKeyName(e.key.keysym.sym)});
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        engine.Input().Push(PointerEvent{PointerPhase::Down, WindowToDesign(e.button.x, e.button.y), 0});
        break;
      case SDL_MOUSEMOTION:
        // Moves count only while the left button is down, as a drag of pointer 0.
        if (mouseDown_) {
          engine.Input().Push(PointerEvent{PointerPhase::Move, WindowToDesign(e.motion.x, e.motion.y), 0});
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // A release is passed on only if its press was, so Down and Up stay paired.
        if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        engine.Input().Push(PointerEvent{PointerPhase::Up, WindowToDesign(e.button.x, e.button.y), 0});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                             : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                      : PointerPhase::Move;
        // SDL gives finger positions as fractions of the window: 0.5 across 800 points is 400,
        // which then converts like a mouse position.
        Vec2 p = WindowToDesign(e.tfinger.x * ww, e.tfinger.y * wh);
        // Adding 1 keeps finger 0 apart from the mouse, which uses pointer 0.
        engine.Input().Push(PointerEvent{phase, p, static_cast<int>(e.tfinger.fingerId) + 1});
        break;
      }
      case SDL_WINDOWEVENT:
        // This event also follows size changes made by the program, such as the fullscreen toggle.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          int w = 0, h = 0;
          SDL_GetRendererOutputSize(renderer_, &w, &h);
          Device::SetScreen(w, h);
        }
        break;
      default: break;
    }
  }
}

void Window::Render() {
  if (!renderer_) return;
  // The whole output is cleared to black first, which leaves the bars black around the design
  // area.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  Viewport v = Letterbox();
  SDL_FRect screen{v.x, v.y, kDesignWidth * v.scale, kDesignHeight * v.scale};
  SDL_SetRenderDrawColor(renderer_, 24, 26, 38, 255);
  SDL_RenderFillRectF(renderer_, &screen);
  SDL_RenderPresent(renderer_);
}

void Window::WaitForNextFrame(int targetFrameRate) {
  if (targetFrameRate <= 0) return;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  double budget = 1.0 / targetFrameRate;
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / freq;
  // At 60 frames per second the budget is about 16.7 ms; after 10 ms of work it waits 6 ms, the
  // fraction being cut off. A late frame doesn't wait, and since the stamp is taken anew its delay
  // isn't made up later.
  if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  frameStart_ = SDL_GetPerformanceCounter();
}

}  // namespace sw
