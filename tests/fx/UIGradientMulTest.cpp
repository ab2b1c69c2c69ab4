/*
 * Checks how a gradient rebuilds a text mesh: glyph quads are cut into bands at the gradient's
 * keys, and the edges between the bands take the keys' colours. Each test sets the keys, fills a
 * vertex list by hand and passes it straight to ModifyMesh, so no frame has to run. Results are
 * looked up by vertex position, or by index where the order of the mesh matters.
 */
#include <algorithm>

#include "VisualEffectKit.h"
#include "fx/UIGradientMul.h"

namespace sw::test {
namespace {

constexpr UiColor32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

class UIGradientMulTest : public VisualEffectFixture {
 protected:
  void SetUp() override {
    VisualEffectFixture::SetUp();
    gradient_ = &Rect("Text", nullptr, {0, 0}, {100, 100}).Object().AddComponent<UIGradientMul>();
  }
  // Replaces the whole key list, so a test can call it again before its next mesh; the places are
  // given in ascending order.
  void Keys(std::initializer_list<std::pair<float, Color>> keys) {
    gradient_->gradientColor.colors.clear();
    for (const auto& [t, c] : keys) gradient_->gradientColor.colors.push_back({t, c});
  }
  // A glyph quad from (0, 0) to (100, 100) in a vertex colour, with image coordinates 0..1.
  static void Glyph(std::vector<UiVertex>& out, UiColor32 color = {}) {
    AddUiQuad(out, {{{0, 100}, {0, 0}, color}, {{100, 100}, {1, 0}, color}, {{100, 0}, {1, 1}, color},
                    {{0, 0}, {0, 1}, color}});
  }
  // Positions are compared exactly, and where two bands share an edge only the first vertex found
  // there is read. A missing vertex fails the test and yields a default colour, so the end
  // iterator is not dereferenced.
  static UiColor32 ColorAt(const std::vector<UiVertex>& mesh, Vec2 p) {
    auto it = std::find_if(mesh.begin(), mesh.end(), [p](const UiVertex& v) { return v.position == p; });
    EXPECT_NE(it, mesh.end()) << "no vertex at " << p.x << ", " << p.y;
    return it == mesh.end() ? UiColor32{} : it->color;
  }
  UIGradientMul* gradient_ = nullptr;
};

TEST_F(UIGradientMulTest, EachKeyBecomesAnEdgeAcrossTheQuadFromTopToBottom) {
  Keys({{0, {1, 0, 0, 1}}, {0.25f, {0, 1, 0, 1}}, {1, {0, 0, 1, 1}}});
  std::vector<UiVertex> mesh;
  Glyph(mesh);
  gradient_->ModifyMesh(mesh);
  ASSERT_EQ(mesh.size(), 12u) << "two bands of two triangles";
  EXPECT_EQ(ColorAt(mesh, {0, 100}), kRed);
  EXPECT_EQ(ColorAt(mesh, {100, 100}), kRed);
  // y runs upwards, so the key at 0.25 lands at 100 - 0.25 * 100 = 75.
  EXPECT_EQ(ColorAt(mesh, {0, 75}), kGreen) << "a quarter of the way down";
  EXPECT_EQ(ColorAt(mesh, {100, 75}), kGreen);
  EXPECT_EQ(ColorAt(mesh, {0, 0}), kBlue);
  EXPECT_EQ(ColorAt(mesh, {100, 0}), kBlue);
  auto edge = std::find_if(mesh.begin(), mesh.end(), [](const UiVertex& v) { return v.position == Vec2{0, 75}; });
  ExpectNear(edge->uv, {0, 0.25f}, 1e-5f, "image coordinates follow the edge");

  // Every key sits at its own place across the quad, not measured from the band before.
  Keys({{0, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}, {0.75f, {0, 1, 0, 1}}, {1, {0, 0, 1, 1}}});
  mesh.clear();
  Glyph(mesh);
  gradient_->ModifyMesh(mesh);
  // Four keys make three bands of six vertices, and the key at 0.75 lies at y = 25.
  EXPECT_EQ(mesh.size(), 18u);
  EXPECT_EQ(ColorAt(mesh, {100, 25}), kGreen);
}

TEST_F(UIGradientMulTest, HorizontalRunsLeftToRightAndMultiplyKeepsTheVertexColour) {
  Keys({{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}});
  gradient_->IsVertical = false;
  gradient_->IsMultiplyColor = true;
  std::vector<UiVertex> mesh;
  Glyph(mesh, {128, 128, 128, 255});
  gradient_->ModifyMesh(mesh);
  ASSERT_EQ(mesh.size(), 6u);
  // Red is 255 * 128 >> 8 = 127 and alpha is 255 * 255 >> 8 = 254, so even full alpha loses one
  // step.
  EXPECT_EQ(ColorAt(mesh, {0, 100}), (UiColor32{127, 0, 0, 254})) << "(a * b) >> 8";
  EXPECT_EQ(ColorAt(mesh, {0, 0}), (UiColor32{127, 0, 0, 254}));
  EXPECT_EQ(ColorAt(mesh, {100, 0}), (UiColor32{0, 0, 127, 254}));
}

TEST_F(UIGradientMulTest, OnlyWholeQuadsAreCutAndTheRestPassesThrough) {
  Keys({{0, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}, {1, {0, 0, 1, 1}}});
  std::vector<UiVertex> mesh;
  // A fan of two triangles (six vertices, but no quad), a glyph, then a lone triangle.
  const UiColor32 grey{9, 9, 9, 9};
  for (Vec2 p : {Vec2{0, 0}, Vec2{10, 0}, Vec2{10, 10}, Vec2{0, 0}, Vec2{10, 10}, Vec2{0, 10}}) mesh.push_back({p, {}, grey});
  Glyph(mesh);
  for (Vec2 p : {Vec2{5, 5}, Vec2{6, 5}, Vec2{6, 6}}) mesh.push_back({p, {}, grey});
  gradient_->ModifyMesh(mesh);
  // The fan keeps indices 0 to 5, the glyph's two bands take 6 to 17 and the lone triangle follows
  // at 18 to 20.
  ASSERT_EQ(mesh.size(), 6u + 12u + 3u);
  for (size_t i : {0u, 5u, 18u, 20u}) EXPECT_EQ(mesh[i].color, grey) << "vertex " << i;
  EXPECT_EQ(mesh[20].position, (Vec2{6, 6}));

  // One key has nothing to span: the quad goes, the rest stays. No key changes nothing.
  Keys({{0.3f, {1, 0, 0, 1}}});
  std::vector<UiVertex> single;
  Glyph(single);
  // A seventh vertex outside the quad, the one that remains once the quad's six are dropped.
  single.push_back(single[0]);
  gradient_->ModifyMesh(single);
  EXPECT_EQ(single.size(), 1u);
  Keys({});
  std::vector<UiVertex> untouched;
  Glyph(untouched, grey);
  gradient_->ModifyMesh(untouched);
  EXPECT_EQ(untouched.size(), 6u);
  EXPECT_EQ(untouched[2].color, grey);
}

}  // namespace
}  // namespace sw::test
