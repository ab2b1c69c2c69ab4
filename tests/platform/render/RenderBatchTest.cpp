/*
 * Checks how drawn geometry is merged into draw calls, ordered and clipped, using the frame's
 * counters and pixels read back from the screen. QuadSource puts hand-made quads straight into the
 * world or overlay list, which gives a test full control over texture, sort key and clip; ordinary
 * sprites take the usual path through SpriteRenderer. In these tests a new call starts where the
 * texture or the clip changes between neighbours in draw order.
 */
#include "platform/render/RenderTestFixture.h"

namespace sw::test {
namespace {

// Adds a fixed list of triangles to the world or the overlay each frame.
class QuadSource : public Drawable {
 public:
  // Filled by position in the tests, so the order of the fields matters. A null texture draws the
  // plain colour, and clip is read only when clipped is set.
  struct Quad {
    const Texture* texture;
    ClipRect rect;  // world units (bottom-left) or design pixels (top-left)
    Color color;
    SortKey key;
    bool overlay = false;
    bool clipped = false;
    ClipRect clip;
  };
  std::vector<Quad> quads;

  void Draw(Renderer& renderer) override {
    for (const Quad& q : quads) {
      DrawList& list = q.overlay ? renderer.Overlay() : renderer.World();
      // Pushed and popped around a single quad, so its clip cannot reach the next one in the same
      // list.
      if (q.clipped) list.PushClip(q.clip);
      const ClipRect& r = q.rect;
      RenderVertex v[4] = {{{r.x, r.y}, {0, 0}, q.color},
                           {{r.x + r.w, r.y}, {1, 0}, q.color},
                           {{r.x + r.w, r.y + r.h}, {1, 1}, q.color},
                           {{r.x, r.y + r.h}, {0, 1}, q.color}};
      list.AddQuad(q.texture, v, q.key);
      if (q.clipped) list.PopClip();
    }
  }
};

class RenderBatchTest : public RenderFixture {
 protected:
  // A texture of its own (as text would be): 4 x 4 opaque white.
  std::shared_ptr<Texture> OtherTexture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    // Uses the pitch rather than 4 * 4 bytes, since a row may be padded; 255 in every byte is
    // opaque white.
    SDL_memset(s->pixels, 255, static_cast<size_t>(s->pitch) * 4);
    auto t = renderer().CreateTexture(s);
    SDL_FreeSurface(s);
    return t;
  }
  const Texture* Atlas() { return renderer().AtlasTexture(*engine().Sprites().Atlas(kAtlas)); }
};

TEST_F(RenderBatchTest, SpritesOfOneAtlasDrawInOneCallWhateverTheirOrder) {
  for (int i = 0; i < 300; ++i) {
    SpriteRenderer& r = AddSprite("S" + std::to_string(i), {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) * 0.5f - 7},
                                  i % 3 ? "white" : "quad");
    // Scatters the orders over -6..6, so neighbours in draw order are not neighbours in creation
    // order.
    r.sortingOrder = (i * 7919) % 13 - 6;
    r.flipX = i % 2;
  }
  SpriteRenderer& ring = AddSprite("Ring", {});
  ring.material = SpriteMaterial::Ring;  // solid geometry goes through the atlas's white texel
  Draw();
  EXPECT_EQ(renderer().LastFrame().drawCalls, 1);
  EXPECT_EQ(renderer().LastFrame().items, 301);
}

TEST_F(RenderBatchTest, ATextureChangeInDrawOrderStartsANewCall) {
  auto other = OtherTexture();
  ASSERT_TRUE(other);
  auto& source = engine().CreateObject("Source").AddComponent<QuadSource>();
  const Texture* atlas = Atlas();
  struct Case {
    const char* name;
    int orders[3];  // atlas, other texture, atlas
    int calls;
  };
  // Sorting by {0, 2, 1} brings the two atlas quads together and saves a call. With equal keys the
  // submission order must hold, so the count stays at 3 even though regrouping would give 2.
  for (const Case& c : {Case{"interleaved", {0, 1, 2}, 3}, Case{"atlas runs together", {0, 2, 1}, 2},
                        Case{"all one key, submission order", {0, 0, 0}, 3}}) {
    SCOPED_TRACE(c.name);
    source.quads = {{atlas, {-1, -1, 1, 1}, Color::White(), {0, c.orders[0]}},
                    {other.get(), {0, -1, 1, 1}, Color::White(), {0, c.orders[1]}},
                    {atlas, {1, -1, 1, 1}, Color::White(), {0, c.orders[2]}}};
    Draw();
    EXPECT_EQ(renderer().LastFrame().drawCalls, c.calls);
  }
}

TEST_F(RenderBatchTest, ClipRectanglesCutGeometryAndSplitBatches) {
  auto& source = engine().CreateObject("Source").AddComponent<QuadSource>();
  // Two overlay quads covering 100..300 x 100..300 px; the second is clipped to its left half.
  source.quads = {{nullptr, {100, 100, 200, 200}, {1, 0, 0, 1}, {}, true},
                  {nullptr, {100, 400, 200, 200}, {0, 0, 1, 1}, {}, true, true, {100, 400, 100, 200}}};
  Draw();
  // Neither quad has a texture, so it is the clip alone that splits them. The pixel at (250, 500)
  // lies in the second quad but right of its clip, which ends at x = 200.
  EXPECT_EQ(renderer().LastFrame().drawCalls, 2);
  EXPECT_EQ(ScreenPixel(250, 200), kRed);
  EXPECT_EQ(ScreenPixel(150, 500), kBlue);
  EXPECT_EQ(ScreenPixel(250, 500), (Rgba{0, 0, 0, 255}));
}

TEST_F(RenderBatchTest, TheOverlayDrawsAfterTheWorldAndCamerasDrawOnlyTheirLayers) {
  auto& source = engine().CreateObject("Source").AddComponent<QuadSource>();
  // The key is far below the sprite's layer of 100, yet the quad must end up on top: overlay and
  // world are not sorted against each other.
  source.quads = {{nullptr, {500, 900, 80, 80}, {0, 0, 1, 1}, {-100, -100}, true}};
  SpriteRenderer& world = AddSprite("World", {});
  world.color = {1, 0, 0, 1};
  world.sortingLayer = 100;
  Draw();
  EXPECT_EQ(ScreenPixel(540, 960), kBlue);
  // The overlay quad ends at x = 580, so 585 shows the sprite beside it.
  EXPECT_EQ(ScreenPixel(540 + 45, 960), kRed);

  world.Object().SetLayer(5);
  camera_->SetCullingMask(~(1u << 5));
  Draw();
  EXPECT_EQ(ScreenPixel(540 + 45, 960), (Rgba{0, 0, 0, 255}));
}

TEST_F(RenderBatchTest, ATextureOutlivingItsRendererIsHarmless) {
  auto texture = OtherTexture();
  ASSERT_TRUE(texture);
  engine_.reset();  // frees the window and its renderer first
  // SDL frees a renderer's textures along with it, so the handle is only compared with null here,
  // and the last reference is dropped with the renderer already gone.
  EXPECT_NE(texture->Handle(), nullptr);
  texture.reset();
}

}  // namespace
}  // namespace sw::test
