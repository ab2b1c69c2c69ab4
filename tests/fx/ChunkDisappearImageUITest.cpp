/*
 * Checks the break-apart image through its tile records and the mesh it builds, six vertices to a
 * tile, with no pixels drawn. Each test makes a cover from component JSON, then either calls
 * InitData and sets the effector by hand, or starts a play and lets engine time move it. The
 * effector runs from 0 (whole) to 1 (gone); multiplied by EffectorTime it gives the moment that is
 * measured against a tile's ActionStartTime. A tile that has finished breaking away adds no
 * vertices, so the tile count shows how far a play has come.
 */
#include <cmath>

#include "VisualEffectKit.h"
#include "fx/ChunkDisappearImageUI.h"
#include "platform/render/SpriteAtlas.h"

namespace sw::test {
namespace {

class ChunkDisappearImageUITest : public VisualEffectFixture {
 protected:
  // A 400 x 800 cover centred on the canvas.
  ChunkDisappearImageUI& Cover(const std::string& fields, const std::string& name = "Cover") {
    // The extra fields are spliced in straight after the type value, so a non-empty string has to
    // begin with a comma.
    SceneObject& o = Build(name, R"({"name": "Cover", "components": [
      {"type": "UiRect", "sizeDelta": [400, 800]},
      {"type": "ChunkDisappearImageUI")" + fields + "}]}");
    return *o.GetComponent<ChunkDisappearImageUI>();
  }
  // A quad is two triangles of three vertices, hence the division by six.
  static size_t Tiles(ChunkDisappearImageUI& image) { return Mesh(image).size() / 6; }
};

TEST_F(ChunkDisappearImageUITest, FourRowsLastFourAndThreeQuarterSecondsFromTheTopRowDown) {
  ChunkDisappearImageUI& cover = Cover(R"(, "Grid": [2, 4])");
  EXPECT_EQ(Tiles(cover), 1u) << "one quad before set-up";
  cover.InitData();
  // Rows start 1.25 s apart and a tile takes 1 s, so the last row starts at 3 * 1.25 = 3.75 and is
  // gone at 4.75.
  EXPECT_FLOAT_EQ(cover.EffectorTime(), 4.75f);
  const float starts[4] = {3.75f, 2.5f, 1.25f, 0};  // row 0 is the bottom row
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 2; ++column) {
      const auto* tile = cover.Tile(row, column);
      ASSERT_NE(tile, nullptr);
      EXPECT_FLOAT_EQ(tile->ActionStartTime, starts[row]) << "row " << row;
      // Tiles are 400 / 2 by 800 / 4, measured from the cover's centre: row 3, column 1 spans (0,
      // 200) to (200, 400).
      ExpectNear(tile->leftBottom, {-200.0f + 200 * column, -400.0f + 200 * row}, 1e-3f);
      ExpectNear(tile->rightTop, {200.0f * column, -200.0f + 200 * row}, 1e-3f);
      ExpectNear(tile->center, {-100.0f + 200 * column, -300.0f + 200 * row}, 1e-3f);
    }
  }
  EXPECT_EQ(cover.Tile(4, 0), nullptr);
  EXPECT_EQ(Tiles(cover), 8u);

  // A new layout moves the tiles with the rectangle.
  cover.Rect()->SetSizeDelta({800, 400});
  EXPECT_EQ(Tiles(cover), 8u);
  // Tiles are now 400 x 100, while the start times stay as they were because the number of rows
  // has not changed.
  ExpectNear(cover.Tile(0, 0)->leftBottom, {-400, -200}, 1e-3f);
  EXPECT_FLOAT_EQ(cover.Tile(0, 0)->ActionStartTime, 3.75f);
}

TEST_F(ChunkDisappearImageUITest, TilesCutTheSpritesImageCoordinatesAndFollowANewSprite) {
  WriteIconAtlas();
  ChunkDisappearImageUI& cover = Cover(R"(, "Grid": [2, 2], "atlas": "Atlas/Icons", "sprite": "bead")");
  cover.InitData();
  const SpriteFrame& bead = *cover.GetSprite().frame;
  // UvAt takes fractions of the sprite from its bottom-left corner, and row 1 is the top row here,
  // so this tile's top-left corner is (0, 1).
  ExpectNear(cover.Tile(1, 0)->leftTopUV, bead.UvAt(0, 1), 1e-6f, "top-left corner");
  ExpectNear(cover.Tile(0, 1)->rightBottomUV, bead.UvAt(1, 0), 1e-6f, "bottom-right corner");
  ExpectNear(cover.Tile(0, 0)->rightTopUV, bead.UvAt(0.5f, 0.5f), 1e-6f, "the middle");

  cover.SetSprite("gem");
  std::vector<UiVertex> mesh = Mesh(cover);
  const SpriteFrame& gem = *cover.GetSprite().frame;
  ExpectNear(cover.Tile(1, 0)->leftTopUV, gem.UvAt(0, 1), 1e-6f, "cut again from the new sprite");
  EXPECT_EQ(mesh.size(), 24u);
}

TEST_F(ChunkDisappearImageUITest, ATileShrinksTurnsAndFadesAsItBreaksAway) {
  ChunkDisappearImageUI& cover = Cover(R"(, "Grid": [1, 2], "ActionTime": 2, "ActionGridTime": 1,
                                         "GridRotationAngle": 180, "color": "#ffffff80")");
  cover.InitData();  // 2 s; the top row starts at 0, the bottom row at 1
  // 0.25 of 2 s is 0.5 s, half of the top row's one second.
  cover.SetEffector(0.25f);  // the top row half way, the bottom row not started
  std::vector<UiVertex> mesh = Mesh(cover);
  ASSERT_EQ(mesh.size(), 12u);
  // Tile quads come bottom row first; corners top-left, top-right, bottom-right, bottom-left.
  ExpectNear(mesh[0].position, {-200, 0}, 1e-3f, "the bottom row is whole");
  EXPECT_EQ(mesh[0].color.a, 128);
  // The top tile (centre (0, 200), 400 x 400) is half its size, turned a quarter turn
  // counter-clockwise: its top-left corner (-100, 300) went to (-100, 100).
  ExpectNear(mesh[6].position, {-100, 100}, 1e-2f);
  // The top-right corner is (200, 200) from the centre; halved and turned by 90 degrees that
  // becomes (-100, 100), which lands on (-100, 300).
  ExpectNear(mesh[7].position, {-100, 300}, 1e-2f);
  // The tile's fade multiplies the image's own alpha: 128 * 0.5 = 64.
  EXPECT_EQ(mesh[6].color.a, 64);
  EXPECT_EQ(mesh[6].uv, cover.Tile(1, 0)->leftTopUV) << "image coordinates stay with their corner";

  cover.SetEffector(0.75f);  // the top row gone, the bottom one half way
  EXPECT_EQ(Tiles(cover), 1u);
  cover.SetEffector(7);  // clamped to 1
  EXPECT_EQ(cover.Effector, 1);
  EXPECT_EQ(Tiles(cover), 0u);
}

TEST_F(ChunkDisappearImageUITest, PlaysRunOnEngineTimeAndReportTheirEndOnce) {
  ChunkDisappearImageUI& cover = Cover(R"(, "Grid": [3, 4])");
  int disappeared = 0, appeared = 0;
  // No InitData call comes first: the play has to lay out the tiles itself, as the count of 12
  // just below shows.
  cover.PlayDisappear([&] { ++disappeared; });
  EXPECT_EQ(cover.Effector, 0);
  EXPECT_EQ(Tiles(cover), 12u);
  engine().RunSeconds(2.5);
  EXPECT_NEAR(cover.Effector, 2.5f / 4.75f, 0.01f);
  EXPECT_TRUE(cover.IsAction());
  engine().RunSeconds(2.2);  // 4.7 s: the bottom row still fading out
  EXPECT_EQ(disappeared, 0);
  // The bottom row runs from 3.75 to 4.75 s and the row above it ended at 3.5 s, which leaves one
  // row of three tiles.
  EXPECT_EQ(Tiles(cover), 3u);
  engine().RunSeconds(0.1);
  EXPECT_EQ(disappeared, 1);
  EXPECT_EQ(cover.Effector, 1);
  EXPECT_EQ(Tiles(cover), 0u);
  engine().RunFrames(10);
  EXPECT_EQ(disappeared, 1);

  // Appearing is the reverse, and a callback may chain the next play.
  cover.PlayAppear([&] {
    ++appeared;
    // The new play starts inside the old one's end callback, so finishing the old play must not
    // stop it or drop its callback.
    cover.PlayDisappear([&] { ++disappeared; });
  });
  EXPECT_EQ(cover.Effector, 1);
  engine().RunSeconds(1);
  // One second back from 4.75 is 3.75 s: the bottom row is whole again, and the next one, gone
  // from 3.5 s on, has yet to return.
  EXPECT_EQ(Tiles(cover), 3u) << "the bottom row is back first";
  engine().RunSeconds(3.8);
  EXPECT_EQ(appeared, 1);
  EXPECT_TRUE(cover.IsActionDisappear());
  // The appearance ended at 4.75 s of the 4.8 s run, so the chained play is only about 0.05 s in,
  // an effector near 0.01.
  EXPECT_LT(cover.Effector, 0.02f);
  engine().RunSeconds(4.8);
  EXPECT_EQ(disappeared, 2);
  EXPECT_EQ(appeared, 1);
}

TEST_F(ChunkDisappearImageUITest, NoRowsOrNoTimeStayWellDefined) {
  ChunkDisappearImageUI& empty = Cover(R"(, "Grid": [4, 0])", "NoRows");
  bool done = false;
  empty.PlayDisappear([&] { done = true; });
  EXPECT_EQ(empty.Rows(), 1);
  EXPECT_EQ(Tiles(empty), 4u) << "drawn as a single row";
  EXPECT_TRUE(Logged("has no tiles"));
  EXPECT_FLOAT_EQ(empty.EffectorTime(), 1);
  engine().RunSeconds(1.1);
  EXPECT_TRUE(done);
  EXPECT_EQ(Tiles(empty), 0u);

  ChunkDisappearImageUI& instant = Cover(R"(, "Grid": [2, 2], "ActionTime": 0, "ActionGridTime": 0)", "Instant");
  int ends = 0;
  instant.PlayAppear([&] { ++ends; });
  // A play without length still begins in its starting state, here with nothing drawn, and reaches
  // its end on the next frame.
  EXPECT_EQ(Tiles(instant), 0u);
  engine().RunFrames(1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(instant.Effector, 0);
  EXPECT_EQ(Tiles(instant), 4u);
  instant.PlayDisappear([&] { ++ends; });
  engine().RunFrames(1);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(instant.Effector, 1);
  std::vector<UiVertex> mesh = Mesh(instant);
  EXPECT_TRUE(mesh.empty());
  instant.SetEffector(0.5f);
  // With a tile time of 0, a plain division for the tile's progress could give NaN or infinity,
  // which must not reach the vertices.
  EXPECT_TRUE(AllFinite(Mesh(instant)));
  EXPECT_FALSE(std::isnan(instant.Effector));
}

}  // namespace
}  // namespace sw::test
