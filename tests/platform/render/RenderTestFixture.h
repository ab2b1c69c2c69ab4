#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "support/TestFolder.h"

namespace sw::test {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// A headless engine drawing into the offscreen design screen, over a private resource folder with
// a small test atlas "Atlas/Test":
//   "quad"  20 x 20 px, 10 px per unit: quadrants red (top-left), green (top-right),
//           blue (bottom-left), yellow (bottom-right)
//   "white" 8 x 8 px, 8 px per unit: opaque white
//   "half"  10 x 10 px, 10 px per unit: left half red, right half blue
//   "hole"  10 x 10 px, 10 px per unit: left half green, right half transparent
// and one camera of size 9.6 at the origin, so one world unit is 100 design pixels and the
// world origin is the screen centre (540, 960).
class RenderFixture : public ::testing::Test {
 protected:
  static constexpr const char* kAtlas = "Atlas/Test";
  static constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
      kYellow{255, 255, 0, 255}, kWhite{255, 255, 255, 255};

  void SetUp() override {
    std::filesystem::create_directories(root_ / "Atlas");
    WriteAtlas();
    engine_ = std::make_unique<Engine>(EngineOptions{true, root_});
    engine_->Random().Seed(7);
    engine_->Scenes().CreateScene("Test");
    WindowOptions options;
    options.headless = true;
    window_ = &engine_->AddSystem<Window>(options);
    ASSERT_TRUE(window_->IsOpen()) << window_->Error();
    camera_ = &engine_->CreateObject("Camera").AddComponent<Camera>();
    camera_->clearColor = Color::Black();
  }

  void TearDown() override {
    engine_.reset();
  }

  SpriteRenderer& AddSprite(const std::string& name, Vec2 position, const std::string& sprite = "white",
                            SceneObject* parent = nullptr) {
    SceneObject& o = engine_->CreateObject(name, parent);
    o.SetLocalPosition(position);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.atlas = kAtlas;
    r.SetSprite(sprite);
    return r;
  }

  // Runs one frame, which draws.
  void Draw() { engine_->RunFrames(1); }

  Rgba ScreenPixel(int x, int y) const {
    SDL_Surface* s = window_->Surface();
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // The pixel under a world point.
  Rgba WorldPixel(Vec2 world) const {
    Vec2 s = camera_->WorldToScreen(world);
    return ScreenPixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  Renderer& renderer() { return *window_->GetRenderer(); }
  Engine& engine() { return *engine_; }

  TempFolder folder_{"render"};
  const std::filesystem::path& root_ = folder_.Path();
  std::unique_ptr<Engine> engine_;
  Window* window_ = nullptr;
  Camera* camera_ = nullptr;

 private:
  void WriteAtlas() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    auto put = [s](int x, int y, Rgba c) {
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g), p[2] = static_cast<uint8_t>(c.b);
      p[3] = static_cast<uint8_t>(c.a);
    };
    SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * s->h);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) put(x, y, y < 10 ? (x < 10 ? kRed : kGreen) : (x < 10 ? kBlue : kYellow));
    }
    for (int y = 0; y < 8; ++y) {
      for (int x = 24; x < 32; ++x) put(x, y, kWhite);
    }
    for (int y = 0; y < 10; ++y) {
      for (int x = 36; x < 46; ++x) put(x, y, x < 41 ? kRed : kBlue);
    }
    for (int y = 0; y < 10; ++y) {
      for (int x = 48; x < 53; ++x) put(x, y, kGreen);
    }
    IMG_SavePNG(s, (root_ / "Atlas/Test.png").c_str());
    SDL_FreeSurface(s);
    std::ofstream(root_ / "Atlas/Test.json") << R"({"version": 1, "image": "Test.png", "width": 64, "height": 32,
      "sprites": [
        {"name": "quad", "x": 0, "y": 0, "w": 20, "h": 20, "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 10},
        {"name": "white", "x": 24, "y": 0, "w": 8, "h": 8, "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 8},
        {"name": "half", "x": 36, "y": 0, "w": 10, "h": 10, "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 10},
        {"name": "hole", "x": 48, "y": 0, "w": 10, "h": 10, "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 10}
      ]})";
  }
};

}  // namespace sw::test
