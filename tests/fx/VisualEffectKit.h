#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/UiTestKit.h"
#include "platform/ui/UiGraphic.h"

namespace sw::test {

// A headless engine with a design-size screen canvas, for the sprite and UI effects; templates
// written by a test are built under the canvas.
class VisualEffectFixture : public UiFixture {
 protected:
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
