#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/UiTestKit.h"
#include "platform/ui/UiGraphic.h"

namespace sw::test {

// A headless engine with a design-size screen canvas, for the sprite and UI effects; templates
// written by a test are built under the canvas.
class VisualEffectFixture : public UiFixture {
 protected:
  // The atlas "Atlas/Icons" (64 x 32 pixels) with two sprites at 100 pixels per unit:
  // "bead", 40 x 20 at the top-left, and "gem", 20 x 20 beside it.
  void WriteIconAtlas() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_memset(s->pixels, 255, static_cast<size_t>(s->pitch) * s->h);
    std::filesystem::create_directories(root_ / "Atlas");
    IMG_SavePNG(s, (root_ / "Atlas/Icons.png").c_str());
    SDL_FreeSurface(s);
    WriteResource("Atlas/Icons.json", R"({"version": 1, "image": "Icons.png", "width": 64, "height": 32, "sprites": [
      {"name": "bead", "x": 0, "y": 0, "w": 40, "h": 20, "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 100},
      {"name": "gem", "x": 40, "y": 0, "w": 20, "h": 20, "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 100}]})");
  }

  SceneObject& Build(const std::string& name, const std::string& rootNode) {
    WriteResource(name + ".json", R"({"version": 1, "root": )" + rootNode + "}");
    SceneObject* built = engine().Instantiate(name, &canvas_->Object());
    EXPECT_NE(built, nullptr) << name;
    return *built;
  }
  static std::vector<UiVertex> Mesh(UiGraphic& graphic) {
    std::vector<UiVertex> mesh;
    graphic.BuildMesh(mesh);
    return mesh;
  }
  static bool AllFinite(const std::vector<UiVertex>& mesh) {
    for (const UiVertex& v : mesh) {
      if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.uv.x) ||
          !std::isfinite(v.uv.y)) {
        return false;
      }
    }
    return true;
  }
};

inline void ExpectNear(Vec2 got, Vec2 want, float tolerance, const std::string& what = {}) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

}  // namespace sw::test
