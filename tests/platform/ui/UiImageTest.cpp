/*
 * Checks the triangles that images produce for radial, sliced and linear fills, and how modifiers
 * recolour them. Meshes are plain triangle lists, judged by total area, by points they cover and
 * by the distinct x positions of their vertices. The radial tests call the fill function directly,
 * while the image tests go through a component whose sprite comes from a small atlas that the
 * fixture writes to disk first.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "platform/ui/UiTestKit.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/UiImage.h"

namespace sw::test {
namespace {

// Sums half the absolute cross product of each triangle, so winding does not matter. Overlapping
// triangles count twice, which makes an overlap show up as too much area.
float MeshArea(const std::vector<UiVertex>& mesh) {
  float area = 0;
  for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
    area += std::fabs(Vec2::Cross(mesh[i + 1].position - mesh[i].position, mesh[i + 2].position - mesh[i].position)) / 2;
  }
  return area;
}

std::vector<UiVertex> Radial(UiArea area, float amount, int origin, bool clockwise) {
  std::vector<UiVertex> mesh;
  // The texture corners are bottom-left (0, 1) and top-right (1, 0), as v runs downwards while y
  // runs up.
  AddRadialFill(mesh, area, {0, 1}, {1, 0}, amount, origin, clockwise, {});
  return mesh;
}

constexpr int kBottom = 0, kRight = 1, kTop = 2, kLeft = 3;

TEST(UiRadialFillTest, SweepsTheRightShareFromItsOrigin) {
  const UiArea square{-50, -50, 100, 100};
  struct Case {
    float amount;
    int origin;
    bool clockwise;
    float wantShare;
    Vec2 inside;  // a point the fill must cover
    Vec2 outside;
  };
  // An eighth clockwise from the left is the wedge up to the top-left corner, which holds (-40,
  // 10) because 10 is less than 40. Three quarters clockwise from the top leave out just the
  // top-left quarter, where (-25, 25) lies.
  const Case cases[] = {
      {0.25f, kTop, true, 0.25f, {25, 25}, {-25, 25}},     // top to right, over the top-right quarter
      {0.25f, kTop, false, 0.25f, {-25, 25}, {25, 25}},    // top to left
      {0.5f, kBottom, true, 0.5f, {-25, 0}, {25, 0}},      // bottom, left, top: the left half
      {0.5f, kRight, false, 0.5f, {0, 25}, {0, -25}},      // right, top, left: the top half
      {0.125f, kLeft, true, 0.125f, {-40, 10}, {-10, -40}},
      {0.75f, kTop, true, 0.75f, {-25, -25}, {-25, 25}},
      {1, kTop, true, 1, {-49, 49}, {60, 0}},
  };
  for (const Case& c : cases) {
    std::vector<UiVertex> mesh = Radial(square, c.amount, c.origin, c.clockwise);
    std::string what = "amount " + std::to_string(c.amount) + " origin " + std::to_string(c.origin) +
                       (c.clockwise ? " cw" : " ccw");
    // The square's area is 10000. Area and angle shares agree here because these amounts are whole
    // eighths of a turn; for a sixteenth they would differ.
    EXPECT_NEAR(MeshArea(mesh), c.wantShare * 10000, 1) << what;
    auto covers = [&](Vec2 p) {
      for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
        Vec2 a = mesh[i].position, b = mesh[i + 1].position, d = mesh[i + 2].position;
        // A point is inside when the three cross products do not differ in sign. Both windings are
        // accepted, and a point on an edge counts as covered.
        float s1 = Vec2::Cross(b - a, p - a), s2 = Vec2::Cross(d - b, p - b), s3 = Vec2::Cross(a - d, p - d);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
      }
      return false;
    };
    EXPECT_TRUE(covers(c.inside)) << what;
    EXPECT_FALSE(covers(c.outside)) << what;
  }
  // A zero amount must yield no vertices at all, not triangles without area.
  EXPECT_TRUE(Radial(square, 0, kTop, true).empty());
}

TEST(UiRadialFillTest, AnglesAreTakenInTheStretchedSquare) {
  // An eighth of a turn from the top reaches the top-right corner of a wide rectangle too.
  std::vector<UiVertex> mesh = Radial({0, 0, 200, 100}, 0.125f, kTop, true);
  ASSERT_FALSE(mesh.empty());
  const UiVertex& end = mesh.back();
  // The sweep is measured in a square and then stretched, so 45 degrees meets the corner at (200,
  // 100). Measured in the rectangle itself, it would leave the top edge at x = 150.
  EXPECT_NEAR(end.position.x, 200, 1e-3);
  EXPECT_NEAR(end.position.y, 100, 1e-3);
  EXPECT_NEAR(end.uv.x, 1, 1e-5);  // top-right of the image: u = 1, v = 0 (v runs down)
  EXPECT_NEAR(end.uv.y, 0, 1e-5);
  EXPECT_NEAR(mesh[0].position.x, 100, 1e-3);  // fans out of the centre
  EXPECT_NEAR(mesh[0].uv.x, 0.5f, 1e-5);
}

class UiImageTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The library is static, so it is emptied before and after each test to keep sprites from
    // carrying over.
    SpriteLibrary::Clear();
    // A 30 x 30 sprite with 10-pixel nine-slice borders, at 100 pixels per unit.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    // Filling pitch times height bytes covers whole rows including padding, and 255 in every
    // channel is opaque white.
    SDL_memset(s->pixels, 255, static_cast<size_t>(s->pitch) * s->h);
    // Saving the PNG does not create missing folders, so this has to come first.
    std::filesystem::create_directories(root_ / "Atlas");
    IMG_SavePNG(s, (root_ / "Atlas/Ui.png").c_str());
    SDL_FreeSurface(s);
    WriteResource("Atlas/Ui.json", R"({"version": 1, "image": "Ui.png", "width": 32, "height": 32, "sprites": [
      {"name": "panel", "x": 0, "y": 0, "w": 30, "h": 30, "pivot": [0.5, 0.5], "border": [10, 10, 10, 10],
       "pixelsPerUnit": 100}]})");
  }
  void TearDown() override {
    UiFixture::TearDown();
    SpriteLibrary::Clear();
  }
  UiImage& Image(Vec2 size) {
    UiRect& r = Rect("Image", nullptr, {0, 0}, size);
    auto& image = r.Object().AddComponent<UiImage>();
    image.atlas = "Atlas/Ui";
    image.SetSprite("panel");
    return image;
  }
  static std::vector<float> Xs(UiImage& image) {
    std::vector<UiVertex> mesh;
    image.BuildMesh(mesh);
    // The set sorts the positions and merges equal ones, leaving the columns where the mesh is
    // cut, from left to right.
    std::set<float> xs;
    for (const UiVertex& v : mesh) xs.insert(v.position.x);
    return {xs.begin(), xs.end()};
  }
};

TEST_F(UiImageTest, SlicedImagesKeepTheirBordersAndShrinkThemWhenSmall) {
  UiImage& image = Image({200, 100});
  image.type = UiImage::Type::Sliced;
  // The rectangle spans -100 to 100 and the 10-pixel borders keep their size, which puts the inner
  // cuts at -90 and 90.
  EXPECT_EQ(Xs(image), (std::vector<float>{-100, -90, 90, 100}));
  std::vector<UiVertex> mesh;
  image.BuildMesh(mesh);
  EXPECT_EQ(mesh.size(), 9u * 6);
  image.fillCenter = false;
  image.BuildMesh(mesh);
  // Without the centre 8 of the 9 patches remain. Getting 48 vertices in a reused vector also
  // shows that building replaces the old contents instead of appending.
  EXPECT_EQ(mesh.size(), 8u * 6);
  image.Rect()->SetSizeDelta({10, 100});  // narrower than both borders: they meet in the middle
  // Two borders of 10 do not fit into 10, so each shrinks to 5 and the middle column disappears.
  EXPECT_EQ(Xs(image), (std::vector<float>{-5, 0, 5}));
  EXPECT_EQ(image.NativeSize(), (Vec2{30, 30}));
}

TEST_F(UiImageTest, LinearFillsCutTheImageFromTheirOrigin) {
  UiImage& image = Image({200, 100});
  image.type = UiImage::Type::Filled;
  image.fillMethod = UiImage::FillMethod::Horizontal;
  image.fillAmount = 0.25f;
  // A quarter of 200 is 50, kept at the left for origin 0 and at the right for origin 1.
  EXPECT_EQ(Xs(image), (std::vector<float>{-100, -50}));
  image.fillOrigin = 1;
  EXPECT_EQ(Xs(image), (std::vector<float>{50, 100}));
  image.fillMethod = UiImage::FillMethod::Vertical;
  image.fillOrigin = 0;
  image.fillAmount = 2;  // drawn as a full fill
  std::vector<UiVertex> mesh;
  image.BuildMesh(mesh);
  // An amount above 1 must not stretch the image past its rectangle, so the area stays 200 times
  // 100.
  EXPECT_NEAR(MeshArea(mesh), 200 * 100, 1e-2);
}

TEST_F(UiImageTest, MeshModifiersRewriteVertexColours) {
  struct Gradient : UiMeshModifier {
    void ModifyMesh(std::vector<UiVertex>& vertices) override {
      // Colours by the sign of y, which is positive in the upper half because the image is centred
      // on the origin.
      for (UiVertex& v : vertices) v.color = v.position.y > 0 ? UiColor32{255, 0, 0, 255} : UiColor32{0, 0, 255, 255};
    }
  };
  UiImage& image = Image({100, 100});
  auto& gradient = image.Object().AddComponent<Gradient>();
  std::vector<UiVertex> mesh;
  image.BuildMesh(mesh);
  ASSERT_EQ(mesh.size(), 6u);
  EXPECT_EQ(mesh[0].color, (UiColor32{255, 0, 0, 255}));  // top-left
  EXPECT_EQ(mesh[2].color, (UiColor32{0, 0, 255, 255}));  // bottom-right
  gradient.SetEnabled(false);
  image.BuildMesh(mesh);
  // A disabled modifier is skipped on the next build, and the vertices return to the default
  // white.
  EXPECT_EQ(mesh[0].color, UiColor32{});
}

}  // namespace
}  // namespace sw::test
