#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/RenderTestFixture.h"
#include "platform/core/Log.h"

namespace sw::test {
namespace {

// Pixels inside each quadrant of the 2 x 2 unit "quad" sprite at the origin.
constexpr Vec2 kTopLeft{-0.5f, 0.5f}, kTopRight{0.5f, 0.5f}, kBottomLeft{-0.5f, -0.5f}, kBottomRight{0.5f, -0.5f};

class RenderSpriteTest : public RenderFixture {};

struct PoseCase {
  const char* name;
  bool flipX, flipY;
  float rotation;
  Rgba topLeft, topRight, bottomLeft, bottomRight;
};

TEST_F(RenderSpriteTest, FlipsMirrorAboutThePivotAndRotationTurnsCounterClockwise) {
  const PoseCase cases[] = {
      {"plain", false, false, 0, kRed, kGreen, kBlue, kYellow},
      {"flipX", true, false, 0, kGreen, kRed, kYellow, kBlue},
      {"flipY", false, true, 0, kBlue, kYellow, kRed, kGreen},
      {"both", true, true, 0, kYellow, kBlue, kGreen, kRed},
      {"turned 90", false, false, 90, kGreen, kYellow, kRed, kBlue},
      {"flipX turned 90", true, false, 90, kRed, kBlue, kGreen, kYellow},
  };
  SpriteRenderer& r = AddSprite("Quad", {}, "quad");
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.name);
    r.flipX = c.flipX;
    r.flipY = c.flipY;
    r.Object().SetLocalRotation(c.rotation);
    Draw();
    EXPECT_EQ(WorldPixel(kTopLeft), c.topLeft);
    EXPECT_EQ(WorldPixel(kTopRight), c.topRight);
    EXPECT_EQ(WorldPixel(kBottomLeft), c.bottomLeft);
    EXPECT_EQ(WorldPixel(kBottomRight), c.bottomRight);
  }
}

TEST_F(RenderSpriteTest, SortingLayerThenOrderThenCreationDecideWhatIsOnTop) {
  struct Case {
    int layerA, orderA, layerB, orderB;
    Rgba top;
  };
  const Case cases[] = {
      {0, 0, 0, 0, kBlue},   // equal keys: the later one
      {0, 1, 0, 0, kRed},    // higher order
      {0, -1, 0, 0, kBlue},
      {1, -5, 0, 5, kRed},   // the layer comes first
      {-1, 9, 0, 0, kBlue},
  };
  SpriteRenderer& a = AddSprite("A", {});
  SpriteRenderer& b = AddSprite("B", {});
  a.color = {1, 0, 0, 1};
  b.color = {0, 0, 1, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layerA << "/" << c.orderA << " vs " << c.layerB << "/" << c.orderB);
    a.sortingLayer = c.layerA, a.sortingOrder = c.orderA;
    b.sortingLayer = c.layerB, b.sortingOrder = c.orderB;
    Draw();
    EXPECT_EQ(WorldPixel({}), c.top);
  }
}

TEST_F(RenderSpriteTest, ASortingGroupDrawsItsSubtreeAsOneUnit) {
  // Group (order 0) holds red at order 100 and an inner group (order -1) with green at order 50;
  // blue outside the group at order 1 covers all of it.
  SceneObject& group = engine().CreateObject("Group");
  group.AddComponent<SortingGroup>().sortingOrder = 0;
  SpriteRenderer& red = AddSprite("Red", {}, "white", &group);
  red.color = {1, 0, 0, 1};
  red.sortingOrder = 100;
  SceneObject& inner = engine().CreateObject("Inner", &group);
  inner.AddComponent<SortingGroup>().sortingOrder = -1;
  SpriteRenderer& green = AddSprite("Green", {0.6f, 0}, "white", &inner);
  green.color = {0, 1, 0, 1};
  green.sortingOrder = 50;
  SpriteRenderer& blue = AddSprite("Blue", {-0.6f, 0});
  blue.color = {0, 0, 1, 1};
  blue.sortingOrder = 1;
  blue.Object().SetLocalScale({0.6f, 0.6f});
  Draw();
  EXPECT_EQ(WorldPixel({-0.4f, 0}), kBlue);   // blue over red
  EXPECT_EQ(WorldPixel({0.3f, 0}), kRed);     // red over green: the inner group sorts at -1
  EXPECT_EQ(WorldPixel({0.9f, 0}), kGreen);

  // Switched off, the group no longer holds its members together: the orders compete directly.
  group.GetComponent<SortingGroup>()->SetEnabled(false);
  inner.GetComponent<SortingGroup>()->SetEnabled(false);
  Draw();
  EXPECT_EQ(WorldPixel({-0.4f, 0}), kRed);
  EXPECT_EQ(WorldPixel({0.3f, 0}), kRed);
}

TEST_F(RenderSpriteTest, TintMultipliesAndAlphaBlends) {
  SpriteRenderer& r = AddSprite("Tinted", {});
  r.color = {1, 0.5f, 0, 1};
  Draw();
  Rgba p = WorldPixel({});
  EXPECT_EQ(p.r, 255);
  EXPECT_NEAR(p.g, 128, 2);
  EXPECT_EQ(p.b, 0);
  r.color = {1, 1, 1, 0.5f};
  Draw();
  EXPECT_NEAR(WorldPixel({}).r, 128, 2);  // half white over the black clear colour
  r.Object().SetActive(false);
  Draw();
  EXPECT_EQ(WorldPixel({}), (Rgba{0, 0, 0, 255}));
}

TEST_F(RenderSpriteTest, FillFlashBlendsTowardTheFillColourInsideTheSpriteOnly) {
  SpriteRenderer& r = AddSprite("Hole", {}, "hole");
  r.Object().SetLocalScale({2, 2});  // 2 x 2 units: green on the left, transparent on the right
  r.SetColor("_FillColor", Color::White());
  struct Case {
    float phase;
    Rgba left;
  };
  for (const Case& c : {Case{0, kGreen}, Case{0.5f, {128, 255, 128, 255}}, Case{1, kWhite}}) {
    SCOPED_TRACE(c.phase);
    r.SetFloat("_FillPhase", c.phase);
    Draw();
    Rgba left = WorldPixel({-0.5f, 0});
    EXPECT_NEAR(left.r, c.left.r, 2);
    EXPECT_NEAR(left.g, c.left.g, 2);
    EXPECT_NEAR(left.b, c.left.b, 2);
    EXPECT_EQ(WorldPixel({0.5f, 0}), (Rgba{0, 0, 0, 255})) << "the silhouette keeps the sprite's alpha";
  }
  EXPECT_FLOAT_EQ(r.GetFloat("_FillPhase"), 1);
  EXPECT_EQ(r.GetColor("_FillColor"), Color::White());
}

TEST_F(RenderSpriteTest, RingMaterialDrawsABandOfTheGivenThickness) {
  SpriteRenderer& r = AddSprite("Ring", {});
  r.material = SpriteMaterial::Ring;
  r.Object().SetLocalScale({4, 4});  // the 1-unit sprite becomes a ring of radius 2
  r.SetColor("_RoundColor", {1, 0, 0, 1});
  r.SetFloat("_RoundWidth", 0.25f);  // band from radius 1.5 to 2
  Draw();
  const Rgba black{0, 0, 0, 255};
  EXPECT_EQ(WorldPixel({1.75f, 0}), kRed);
  EXPECT_EQ(WorldPixel({0, -1.75f}), kRed);
  EXPECT_EQ(WorldPixel({1.2f, 1.2f}), kRed);  // radius 1.70
  EXPECT_EQ(WorldPixel({}), black);
  EXPECT_EQ(WorldPixel({1.2f, 0}), black);
  EXPECT_EQ(WorldPixel({2.2f, 0}), black);
  r.SetFloat("_RoundWidth", 1);
  Draw();
  EXPECT_EQ(WorldPixel({}), kRed) << "a full-width ring is a disc";
}

TEST_F(RenderSpriteTest, TiledSizeRepeatsFromTheBottomLeftAndCutsTheLastTile) {
  // "half" is 1 x 1 unit, red then blue; 2.5 units wide gives two whole tiles and a red half.
  SpriteRenderer& r = AddSprite("Tiles", {}, "half");
  r.drawMode = SpriteDrawMode::Tiled;
  r.size = {2.5f, 1};
  Draw();
  const Rgba expected[] = {kRed, kBlue, kRed, kBlue, kRed};
  for (int i = 0; i < 5; ++i) {
    float x = -1.0f + 0.5f * static_cast<float>(i);
    EXPECT_EQ(WorldPixel({x, 0}), expected[i]) << "at x = " << x;
  }
  EXPECT_EQ(WorldPixel({1.4f, 0}), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(renderer().LastFrame().triangles, 6);
}

TEST_F(RenderSpriteTest, AnUnknownSpriteDrawsNothingAndWarnsOnce) {
  LogCapture log;
  SpriteRenderer& r = AddSprite("Missing", {}, "no_such");
  AddSprite("Other", {}, "no_such");
  Draw();
  Draw();
  EXPECT_FALSE(r.GetSprite());
  EXPECT_EQ(renderer().LastFrame().items, 0);
  EXPECT_EQ(log.CountWarnings("no_such"), 1);
}

}  // namespace
}  // namespace sw::test
