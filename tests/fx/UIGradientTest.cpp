#include "VisualEffectKit.h"
#include "fx/UIGradient.h"
#include "fx/UIGradientAngle.h"
#include "platform/ui/UiImage.h"

namespace sw::test {
namespace {

class UIGradientTest : public VisualEffectFixture {
 protected:
  // A plain 100 x 200 image centred on the canvas.
  UiImage& Image(Vec2 size = {100, 200}) {
    UiRect& r = Rect("Image", nullptr, {0, 0}, size);
    return r.Object().AddComponent<UiImage>();
  }
  static UiVertex At(Vec2 p, UiColor32 c = {}) { return {p, {}, c}; }
};

TEST_F(UIGradientTest, RunsFromTheBottomColourAtTheLowestVertexToTheTopColourAtTheHighest) {
  UiImage& image = Image();
  auto& gradient = image.Object().AddComponent<UIGradient>();
  gradient.topColor = {1, 0, 0, 1};
  gradient.bottomColor = {0, 0, 1, 0.5f};
  std::vector<UiVertex> mesh = Mesh(image);
  ASSERT_EQ(mesh.size(), 6u);
  for (const UiVertex& v : mesh) {
    EXPECT_EQ(v.color, v.position.y > 0 ? (UiColor32{255, 0, 0, 255}) : (UiColor32{0, 0, 255, 128}));
  }
  // Between them each 8-bit channel is truncated: half of 255 is 127 either way.
  std::vector<UiVertex> three{At({0, -10}), At({0, 0}), At({0, 10})};
  gradient.ModifyMesh(three);
  EXPECT_EQ(three[1].color, (UiColor32{127, 0, 127, 191}));
}

TEST_F(UIGradientTest, AFlatMeshTakesTheBottomColour) {
  auto& gradient = Image().Object().AddComponent<UIGradient>();
  std::vector<UiVertex> flat{At({-5, 3}), At({0, 3}), At({5, 3})};
  gradient.ModifyMesh(flat);
  for (const UiVertex& v : flat) EXPECT_EQ(v.color, (UiColor32{0, 0, 0, 255}));
  std::vector<UiVertex> none;
  gradient.ModifyMesh(none);
  EXPECT_TRUE(none.empty());
}

TEST_F(UIGradientTest, AnAngledGradientPutsItsColoursOnTheEdgesItsAngleNames) {
  UiImage& image = Image();
  image.color = {1, 1, 1, 0.5f};
  auto& gradient = image.Object().AddComponent<UIGradientAngle>();
  gradient.Color1 = {1, 0, 0, 1};
  gradient.Color2 = {0, 1, 0, 1};
  struct Case {
    float angle;
    Vec2 color1At;  // the corner that takes Color1 alone
    Vec2 color2At;
  };
  for (Case c : {Case{-90, {-50, 100}, {50, 100}}, Case{0, {50, 100}, {50, -100}}, Case{90, {50, 100}, {-50, 100}},
                 Case{180, {50, -100}, {50, 100}}}) {
    gradient.Angle = c.angle;
    std::vector<UiVertex> mesh = Mesh(image);
    for (const UiVertex& v : mesh) {
      // Multiplied with the image's own colour: its alpha of 0.5 stays.
      if (v.position == c.color1At) {
        EXPECT_EQ(v.color, (UiColor32{255, 0, 0, 128})) << "angle " << c.angle;
      }
      if (v.position == c.color2At) {
        EXPECT_EQ(v.color, (UiColor32{0, 255, 0, 128})) << "angle " << c.angle;
      }
    }
  }
  // Half way across at -90 degrees: an even mix.
  gradient.Angle = -90;
  std::vector<UiVertex> middle{At({0, 0})};
  gradient.ModifyMesh(middle);
  EXPECT_EQ(middle[0].color, (UiColor32{128, 128, 0, 255}));
}

TEST_F(UIGradientTest, AnAngledGradientOnAZeroSizedRectangleStaysDefined) {
  UiImage& image = Image({0, 0});
  auto& gradient = image.Object().AddComponent<UIGradientAngle>();
  gradient.Color1 = {1, 0, 0, 1};
  gradient.Color2 = {0, 0, 1, 1};
  gradient.Angle = 45;
  // Text overflowing an empty rectangle still has vertices; they all sit at the start of both sides.
  std::vector<UiVertex> overflow{At({-30, 12}), At({30, 12}), At({30, -12})};
  gradient.ModifyMesh(overflow);
  const float t = Clamp01(std::sin(45 * kDegToRad) * -0.5f + std::cos(45 * kDegToRad) * -0.5f + 0.5f);
  const UiColor32 want = UiColor32::From(Color::Lerp(gradient.Color2, gradient.Color1, t));
  for (const UiVertex& v : overflow) EXPECT_EQ(v.color, want);
}

}  // namespace
}  // namespace sw::test
