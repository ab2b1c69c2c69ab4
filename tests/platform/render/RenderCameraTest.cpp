/*
 * Checks how a camera converts between world, viewport and screen coordinates, and how the engine
 * picks its main camera. Each test builds its cameras through one fixture helper on a fresh engine
 * with one scene. No window is added, so the expected pixels come from the 1080 x 1920 design
 * screen alone.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"

namespace sw {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class RenderCameraTest : public ::testing::Test {
 protected:
  Engine engine{EngineOptions{true, {}}};
  void SetUp() override { engine.Scenes().CreateScene("Test"); }
  // The defaults put the camera at the origin with 1920 / (2 * 9.6) = 100 pixels per unit.
  Camera& MakeCamera(Vec2 position = {}, float size = 9.6f) {
    SceneObject& o = engine.CreateObject("Camera");
    o.SetLocalPosition(position);
    Camera& c = o.AddComponent<Camera>();
    c.size = size;
    return c;
  }
};

TEST_F(RenderCameraTest, SizeNinePointSixShowsNineteenPointTwoUnitsAtAHundredPixelsEach) {
  Camera& c = MakeCamera({2, 3});
  EXPECT_FLOAT_EQ(c.PixelsPerUnit(), 100);
  ExpectNear(c.ViewSize(), {10.8f, 19.2f});
  ExpectNear(c.WorldToScreen({2, 3}), {540, 960});
  ExpectNear(c.WorldToScreen({3, 4}), {640, 860});  // y up in the world is up on the screen
  ExpectNear(c.ViewportToWorld({0, 0}), {2 - 5.4f, 3 - 9.6f});
  ExpectNear(c.ViewportToWorld({1, 1}), {2 + 5.4f, 3 + 9.6f});
  // Screen y runs down from the top, so screen (0, 0) is the view's upper left corner, while
  // viewport (0, 0) is the lower left.
  ExpectNear(c.ScreenToWorld({0, 0}), {2 - 5.4f, 3 + 9.6f});
  // Half the view height measured from two viewport corners is the size.
  EXPECT_NEAR(std::abs(c.ViewportToWorld({1, 1}).y - c.ViewportToWorld({0, 0}).y) * 0.5f, 9.6f, 1e-4f);
  c.size = 4.8f;
  EXPECT_FLOAT_EQ(c.PixelsPerUnit(), 200);
}

TEST_F(RenderCameraTest, ConversionsRoundTripForTurnedCamerasAndPartialViewports) {
  Camera& c = MakeCamera({-3, 7.5f}, 6);
  c.Object().SetLocalRotation(30);
  c.viewportPosition = {0.5f, 0.25f};
  c.viewportSize = {0.5f, 0.5f};
  const ClipRect r = c.PixelRect();
  EXPECT_FLOAT_EQ(r.x, 540);
  EXPECT_FLOAT_EQ(r.y, 480);  // the top of a rectangle starting a quarter up the screen
  EXPECT_FLOAT_EQ(r.h, 960);
  ExpectNear(c.WorldToScreen({-3, 7.5f}), {810, 960});
  for (Vec2 p : {Vec2{0, 0}, Vec2{-3, 7.5f}, Vec2{12.25f, -40}, Vec2{1e3f, 2e3f}}) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    // The tolerance grows with the coordinates because float error does: about 0.001 at the
    // origin, about 3 at (1000, 2000).
    ExpectNear(c.ScreenToWorld(c.WorldToScreen(p)), p, 1e-3f * (1 + std::abs(p.x) + std::abs(p.y)));
    ExpectNear(c.ViewportToWorld(c.WorldToViewport(p)), p, 1e-3f * (1 + std::abs(p.x) + std::abs(p.y)));
  }
  // Turned 30 degrees: a point up the camera's own y axis lands straight above the centre.
  Vec2 up = Vec2{-3, 7.5f} + DirectionFromAngle(120) * 2;
  // Size 6 makes the view 12 units high, so 2 units up is 2 / 12 of the viewport.
  ExpectNear(c.WorldToViewport(up), {0.5f, 0.5f + 2 / 12.0f});
}

TEST_F(RenderCameraTest, MainIsTheLowestDepthActiveCamera) {
  EXPECT_EQ(engine.Cameras().Main(), nullptr);
  Camera& a = MakeCamera();
  Camera& b = MakeCamera();
  a.depth = 2;
  b.depth = -1;
  EXPECT_EQ(engine.Cameras().Main(), &b);
  b.Object().SetActive(false);
  EXPECT_EQ(engine.Cameras().Main(), &a);
  std::vector<Camera*> list;
  b.Object().SetActive(true);
  engine.Cameras().Active(list);
  // Lowest depth comes first, although a was created before b.
  EXPECT_EQ(list, (std::vector<Camera*>{&b, &a}));
}

}  // namespace
}  // namespace sw
