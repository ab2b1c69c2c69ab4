#pragma once
#include <memory>
#include <string>

#include "platform/scene/EngineSystem.h"
#include "platform/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace sw {

struct WindowOptions {
  int width = 540;  // portrait; the design screen is 1080 x 1920
  int height = 960;
  std::string title = "Spinward";
  bool vsync = true;
  // No window: draw into an offscreen design-size surface with the software renderer.
  bool headless = false;
  // Write a PNG of the design screen once engine time reaches screenshotAt (when set).
  std::string screenshotPath;
  double screenshotAt = -1;
};

class Renderer;

// The desktop window: a resizable portrait window letterboxed to the design screen. It turns
// mouse and touch into pointer events in design pixels, F11 toggles full screen and closing the
// window ends the run. Headless, it draws into an offscreen design-size surface with SDL's
// software renderer. Each frame it draws every drawable (Renderer::RenderFrame) and presents.
class Window : public EngineSystem {
 public:
  static constexpr int kDesignWidth = 1080;
  static constexpr int kDesignHeight = 1920;

  explicit Window(const WindowOptions& options);
  ~Window() override;

  // A window, or the offscreen surface when headless, is ready to draw.
  bool IsOpen() const { return renderer_ != nullptr; }
  const std::string& Error() const { return error_; }
  SDL_Window* Handle() const { return window_; }
  SDL_Renderer* SdlRenderer() const { return renderer_; }
  sw::Renderer* GetRenderer() const { return draw_.get(); }
  // The offscreen design screen (headless only).
  SDL_Surface* Surface() const { return surface_; }
  // The design screen as last drawn, as a new 1080 x 1920 RGBA32 surface the caller frees.
  SDL_Surface* Capture() const;
  // Writes Capture() as a PNG; false (with a warning) when it cannot.
  bool SaveScreenshot(const std::string& path) const;
  // Why the requested screenshot could not be written; empty when it was or is still to come.
  const std::string& ScreenshotError() const { return screenshotError_; }

  int Order() const override { return -90; }
  void BeginFrame() override;
  void Render() override;

  // Where the design screen lands in the window (letterbox), in window pixels.
  struct Viewport {
    float x = 0, y = 0, scale = 1;
  };
  Viewport Letterbox() const;
  Vec2 WindowToDesign(float x, float y) const;
  void ToggleFullscreen();
  // Sleeps the rest of the frame when vsync does not pace it.
  void WaitForNextFrame(int targetFrameRate);

 private:
  void OpenHeadless();
  void OpenWindow(const WindowOptions& options);
  void UpdateOutput();
  bool WriteScreenshot(const std::string& path, std::string& why) const;

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<sw::Renderer> draw_;
  bool screenshotTaken_ = false;
  std::string screenshotError_;
  bool videoInit_ = false;
  std::string error_;
  bool mouseDown_ = false;
  unsigned long long frameStart_ = 0;
};

}  // namespace sw
