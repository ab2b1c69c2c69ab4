// Cutting a rectangular hole out of a UI mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace sw::test {
namespace {

float Area(const std::vector<UiVertex>& mesh) {
  float total = 0;
  for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
    const Vec2 a = mesh[i].position, b = mesh[i + 1].position, c = mesh[i + 2].position;
    total += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return total;
}

// A 100 x 100 quad at the origin whose uv runs 0..1 left to right and 1..0 bottom to top.
std::vector<UiVertex> Quad() {
  std::vector<UiVertex> mesh;
  AddUiQuad(mesh, {{{0, 100}, {0, 0}, {}, 0}, {{100, 100}, {1, 0}, {}, 0}, {{100, 0}, {1, 1}, {}, 0},
                   {{0, 0}, {0, 1}, {}, 0}});
  return mesh;
}

TEST(UiMeshCutTest, TheHoleIsLeftOutAndTheRestKeepsItsImageCoordinates) {
  struct Case {
    UiArea hole;
    float area;
  };
  const Case cases[] = {
      {{20, 30, 40, 20}, 10000 - 800},  // inside
      {{80, 80, 50, 50}, 10000 - 400},  // over a corner
      {{-10, -10, 200, 200}, 0},        // over everything
      {{200, 0, 10, 10}, 10000},        // beside it
      {{20, 20, 0, 50}, 10000},         // no area: nothing cut
  };
  for (const Case& c : cases) {
    std::vector<UiVertex> out;
    CutUiArea(Quad(), c.hole, out);
    ASSERT_EQ(out.size() % 3, 0u);
    EXPECT_NEAR(Area(out), c.area, 0.01f) << c.hole.x << ", " << c.hole.y;
    for (const UiVertex& v : out) {
      EXPECT_NEAR(v.uv.x, v.position.x / 100, 1e-5);
      EXPECT_NEAR(v.uv.y, 1 - v.position.y / 100, 1e-5);
    }
    // No piece lies inside the hole.
    for (size_t i = 0; i + 2 < out.size(); i += 3) {
      const Vec2 mid = (out[i].position + out[i + 1].position + out[i + 2].position) / 3;
      const bool inside = mid.x > c.hole.x && mid.x < c.hole.x + c.hole.width && mid.y > c.hole.y &&
                          mid.y < c.hole.y + c.hole.height;
      EXPECT_FALSE(inside) << mid.x << ", " << mid.y;
    }
  }
}

TEST(UiMeshCutTest, AnAreaToKeepDropsEverythingOutsideIt) {
  const UiArea within{-50, 50, 100, 100};  // the quad's top-left quarter
  std::vector<UiVertex> out;
  CutUiArea(Quad(), {20, 60, 10, 10}, out, &within);
  EXPECT_NEAR(Area(out), 2500 - 100, 0.01f);
  for (const UiVertex& v : out) {
    EXPECT_LE(v.position.x, 50.0001f);
    EXPECT_GE(v.position.y, 49.9999f);
  }
  out.clear();
  CutUiArea(Quad(), {}, out, &within);
  EXPECT_NEAR(Area(out), 2500, 0.01f) << "no hole: only the area to keep";
}

}  // namespace
}  // namespace sw::test
