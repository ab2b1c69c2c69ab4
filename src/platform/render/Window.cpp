/*
 * Opens either an SDL window or an offscreen surface, feeds SDL input to the engine and puts
 * finished frames on screen or into a PNG. The constructor picks the mode and creates the SDL
 * renderer, and the drawing object is built on top of that only if it succeeded. Each frame,
 * BeginFrame turns events into pointer and key input, then Render refreshes the letterbox, draws,
 * takes a due screenshot and presents. Letterbox is the shared mapping between output pixels and
 * the design screen: drawing, pointer conversion and capture go through it, so they must agree on
 * it.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/device/Device.h"
#include "platform/scene/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace sw {

Window::Window(const WindowOptions& options) : options_(options) {
  if (options.headless) {
    OpenHeadless();
  } else {
    OpenWindow(options);
  }
  // A failed open leaves renderer_ null with the reason in error_; draw_ then stays empty, and the
  // methods that draw or capture return early.
  if (!renderer_) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  draw_ = std::make_unique<sw::Renderer>(renderer_, w, h);
  UpdateOutput();
  sw::Renderer::SetActive(draw_.get());
  frameStart_ = SDL_GetPerformanceCounter();
}

// The renderer draws straight into surface_, so the surface has to outlive it. Output and design
// screen are the same size here, which makes the letterbox scale 1 with no offset.
void Window::OpenHeadless() {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, kDesignWidth, kDesignHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    error_ = SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error_ = SDL_GetError();
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    return;
  }
  Device::SetScreen(kDesignWidth, kDesignHeight);
}

void Window::OpenWindow(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = SDL_GetError();
    return;
  }
  // Recorded before the window is created, so the destructor shuts the subsystems down even when a
  // later step fails. BeginFrame also reads it to tell a window run from a headless one.
  videoInit_ = true;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error_ = SDL_GetError();
    return;
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  // Without an accelerated renderer the software one is tried, and that request leaves out the
  // vsync flag.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error_ = SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Device::SetScreen(w, h);
}

Window::~Window() {
  if (!screenshotTaken_ && !options_.screenshotPath.empty() && renderer_) {
    Log::Warning("the run ended before the screenshot time " + std::to_string(options_.screenshotAt) + " s");
  }
  // Unregistered only if the active renderer is still this one. SDL objects then go in reverse
  // order of dependence: draw_ uses the renderer, and the renderer uses the surface or window.
  if (sw::Renderer::Active() == draw_.get()) sw::Renderer::SetActive(nullptr);
  draw_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Runs before each drawn frame, so a resize or a full-screen switch takes effect without extra
// bookkeeping.
void Window::UpdateOutput() {
  if (!draw_) return;
  int w = kDesignWidth, h = kDesignHeight;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Viewport v = Letterbox();
  draw_->SetOutput(w, h, v.scale, {v.x, v.y});
}

Window::Viewport Window::Letterbox() const {
  int w = kDesignWidth, h = kDesignHeight;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  // The smaller ratio wins so the whole design screen fits, and the leftover space is split
  // evenly. An output of 1600 x 1920 gives min(1.48, 1) = 1, so x = (1600 - 1080) / 2 = 260 and y
  // = 0.
  float scale = std::min(static_cast<float>(w) / kDesignWidth, static_cast<float>(h) / kDesignHeight);
  return {(w - kDesignWidth * scale) * 0.5f, (h - kDesignHeight * scale) * 0.5f, scale};
}

Vec2 Window::WindowToDesign(float x, float y) const {
  // Mouse coordinates are in window points; the renderer may have more pixels (high DPI).
  int ww = 1, wh = 1, rw = 1, rh = 1;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &rw, &rh);
  // Points become output pixels first, then the letterbox is undone. With a 540 x 960 window on a
  // 1080 x 1920 output, (270, 480) becomes pixel (540, 960), which at scale 1 is also the design
  // position. Points on the bars give coordinates outside the design screen.
  float px = x * static_cast<float>(rw) / static_cast<float>(std::max(ww, 1));
  float py = y * static_cast<float>(rh) / static_cast<float>(std::max(wh, 1));
  Viewport v = Letterbox();
  return {(px - v.x) / v.scale, (py - v.y) / v.scale};
}

void Window::ToggleFullscreen() {
  if (!window_) return;
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::BeginFrame() {
  if (!videoInit_) return;  // headless: input comes from scripts only
  Engine& engine = Engine::Get();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: engine.RequestQuit(); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Held keys repeat their down event; only the first one is passed on, and it alone toggles
        // full screen.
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
        // Motion counts only during a drag, so hovering produces no pointer events.
        if (mouseDown_) {
          engine.Input().Push(PointerEvent{PointerPhase::Move, WindowToDesign(e.motion.x, e.motion.y), 0});
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // An up without a recorded down is dropped. This happens when losing focus has already
        // closed the drag, and it keeps the Down and Up events paired.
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
        // SDL gives finger positions as fractions of the window, so they are scaled to points
        // before the shared conversion.
        Vec2 p = WindowToDesign(e.tfinger.x * ww, e.tfinger.y * wh);
        // Pointer 0 is the mouse; the added 1 keeps finger 0 from sharing its id.
        engine.Input().Push(PointerEvent{phase, p, static_cast<int>(e.tfinger.fingerId) + 1});
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
          // A drag never ends without its up: close it where the mouse was last seen.
          mouseDown_ = false;
          int x = 0, y = 0;
          SDL_GetMouseState(&x, &y);
          engine.Input().Push(PointerEvent{PointerPhase::Up, WindowToDesign(static_cast<float>(x), static_cast<float>(y)), 0});
        }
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
  UpdateOutput();
  draw_->RenderFrame();
  Engine& engine = Engine::Get();
  // The small slack keeps rounding in the summed engine time from delaying the shot by a frame.
  // The flag is set before writing, so a failure is kept in screenshotError_ and not retried every
  // frame. The capture comes before the present because the back buffer's contents are not
  // dependable afterwards.
  if (!screenshotTaken_ && !options_.screenshotPath.empty() && engine.Time() + 1e-6 >= options_.screenshotAt) {
    screenshotTaken_ = true;
    std::string why;
    if (WriteScreenshot(options_.screenshotPath, why)) {
      engine.GetTrace().Write("screenshot", {{"file", options_.screenshotPath}});
    } else {
      screenshotError_ = why;
    }
  }
  SDL_RenderPresent(renderer_);
}

SDL_Surface* Window::Capture() const {
  if (!renderer_) return nullptr;
  SDL_Surface* design = SDL_CreateRGBSurfaceWithFormat(0, kDesignWidth, kDesignHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (!design) return nullptr;
  if (surface_) {
    SDL_BlitSurface(surface_, nullptr, design, nullptr);
    return design;
  }
  // A window: read back the letterboxed design screen and scale it to the design size.
  Viewport v = Letterbox();
  // Adding 0.5 before the cast rounds to the nearest pixel.
  SDL_Rect area{static_cast<int>(v.x + 0.5f), static_cast<int>(v.y + 0.5f),
                static_cast<int>(kDesignWidth * v.scale + 0.5f), static_cast<int>(kDesignHeight * v.scale + 0.5f)};
  SDL_Surface* shown = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shown || SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, shown->pixels, shown->pitch) != 0) {
    if (shown) SDL_FreeSurface(shown);
    SDL_FreeSurface(design);
    return nullptr;
  }
  // Blending would mix the pixels with the empty target by their alpha; with it off they are
  // copied as they are.
  SDL_SetSurfaceBlendMode(shown, SDL_BLENDMODE_NONE);
  SDL_BlitScaled(shown, nullptr, design, nullptr);
  SDL_FreeSurface(shown);
  return design;
}

bool Window::SaveScreenshot(const std::string& path) const {
  std::string why;
  bool ok = WriteScreenshot(path, why);
  if (!ok) Log::Warning(why);
  return ok;
}

// Hands the failure text back through `why` so each caller decides what to do with it:
// SaveScreenshot logs it, Render stores it. `why` is untouched on success.
bool Window::WriteScreenshot(const std::string& path, std::string& why) const {
  SDL_Surface* shot = Capture();
  if (!shot) {
    why = "cannot capture the screen for " + path + ": " + SDL_GetError();
    return false;
  }
  bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) why = "cannot write the screenshot " + path + ": " + IMG_GetError();
  SDL_FreeSurface(shot);
  return ok;
}

void Window::WaitForNextFrame(int targetFrameRate) {
  if (targetFrameRate <= 0) return;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  double budget = 1.0 / targetFrameRate;
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / freq;
  // The cast drops the fraction of a millisecond: at 60 frames per second with 10 ms spent, 6.67
  // ms remain and the delay is 6. A frame over budget does not sleep.
  if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  // Restarted after the sleep, so a late frame is not made up for by shortening the next ones.
  frameStart_ = SDL_GetPerformanceCounter();
}

}  // namespace sw
