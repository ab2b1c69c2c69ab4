/*
 * Covers the way of a sprite from its source to the frame data used for drawing, and how loading
 * fails. The first test writes SVG files with optional JSON sidecars, runs the pack tool on them
 * and loads its output. The others write the index by hand to separate two outcomes: an absent
 * index or image gives null and a warning, while a malformed index throws an error that says where
 * the problem is.
 */
#include "platform/render/SpriteAtlas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <vector>

#include "platform/core/Log.h"
#include "support/TestFolder.h"
#include "tools/AtlasPackHarness.h"

namespace sw {
namespace {

namespace fs = std::filesystem;
using atlastest::AtlasPackFixture;

// Channels are ints, so a failed comparison prints numbers and not characters.
struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
  }
};

// Reads four bytes per pixel in the order r, g, b, a, so the surface must have that layout and the
// point must lie inside it. Rows are stepped by pitch because a row may be padded beyond w * 4
// bytes.
Rgba PixelAt(SDL_Surface* s, int x, int y) {
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Samples the middle, away from edges that may be antialiased; for a 40 x 20 frame that is offset
// (20, 10).
Rgba CentreOf(const SpriteAtlas& atlas, const SpriteFrame& f) {
  return PixelAt(atlas.Surface(), f.x + f.w / 2, f.y + f.h / 2);
}

// A sprite pipeline from SVG to the frames the renderer reads: a plain rect, a circle whose
// sidecar moves its pivot and scale, and a sliced panel in a subfolder.
class SpriteAtlasPackTest : public AtlasPackFixture {};

TEST_F(SpriteAtlasPackTest, PackedSpritesReadBackWithTheirSettings) {
  Write("red_box.svg", atlastest::RectSvg(40, 20, "#ff0000"));
  Write("green_dot.svg", atlastest::CircleSvg(30, "#00ff00"));
  // A sidecar shares the base name of its SVG and overrides only the settings it lists.
  Write("green_dot.json", R"({"pivot": [0.25, 0], "pixelsPerUnit": 50})");
  Write("ui/ui_frame.svg", atlastest::RectSvg(48, 48, "#2040c0"));
  Write("ui/ui_frame.json", R"({"border": [8, 10, 12, 14]})");
  atlastest::ToolRun run = Pack();
  ASSERT_EQ(run.exitCode, 0) << run.output;

  auto atlas = SpriteAtlas::Load(OutRoot(), "Atlas/Main");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->ResourcePath(), "Atlas/Main");
  // The names come back in alphabetical order, not in the order written, and ui_frame has lost its
  // subfolder.
  EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"green_dot", "red_box", "ui_frame"}));
  ASSERT_NE(atlas->Surface(), nullptr);
  EXPECT_EQ(atlas->Surface()->w, atlas->Width());
  EXPECT_EQ(atlas->Surface()->h, atlas->Height());
  EXPECT_EQ(atlas->Find("blue_box"), nullptr);

  const SpriteFrame* box = atlas->Find("red_box");
  const SpriteFrame* dot = atlas->Find("green_dot");
  const SpriteFrame* frame = atlas->Find("ui_frame");
  // Stops the test here if a sprite is absent, since the pointers are dereferenced below.
  ASSERT_TRUE(box && dot && frame);

  EXPECT_EQ(CentreOf(*atlas, *box), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(CentreOf(*atlas, *dot), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(CentreOf(*atlas, *frame), (Rgba{0x20, 0x40, 0xc0, 255}));
  // The circle leaves its corners transparent.
  EXPECT_EQ(PixelAt(atlas->Surface(), dot->x, dot->y).a, 0);

  EXPECT_EQ(box->w, 40);
  EXPECT_EQ(box->h, 20);
  // red_box has no sidecar, so these are the defaults: centred pivot, no border and 100 pixels per
  // unit, which makes 40 x 20 pixels 0.4 x 0.2 units.
  EXPECT_EQ(box->pivot, Vec2(0.5f, 0.5f));
  EXPECT_FALSE(box->IsSliced());
  EXPECT_FLOAT_EQ(box->pixelsPerUnit, 100);
  EXPECT_FLOAT_EQ(box->SizeWorld().x, 0.4f);
  EXPECT_FLOAT_EQ(box->SizeWorld().y, 0.2f);

  EXPECT_EQ(dot->pivot, Vec2(0.25f, 0));
  EXPECT_FLOAT_EQ(dot->pixelsPerUnit, 50);
  // 30 pixels at 50 per unit are 0.6 units. The pivot sits a quarter of the way across, so the
  // sprite reaches from -0.25 * 0.6 = -0.15 to 0.45 in x, and from 0 to 0.6 in y.
  EXPECT_FLOAT_EQ(dot->SizeWorld().x, 0.6f);
  EXPECT_FLOAT_EQ(dot->MinWorld().x, -0.15f);
  EXPECT_FLOAT_EQ(dot->MinWorld().y, 0);
  EXPECT_FLOAT_EQ(dot->MaxWorld().x, 0.45f);
  EXPECT_FLOAT_EQ(dot->MaxWorld().y, 0.6f);

  EXPECT_TRUE(frame->IsSliced());
  // The border array is ordered left, bottom, right, top.
  EXPECT_EQ(frame->borderL, 8);
  EXPECT_EQ(frame->borderB, 10);
  EXPECT_EQ(frame->borderR, 12);
  EXPECT_EQ(frame->borderT, 14);

  // Texture coordinates: y up in the sprite, v down in the image.
  const float W = static_cast<float>(atlas->Width()), H = static_cast<float>(atlas->Height());
  EXPECT_EQ(frame->UvAt(0, 0), Vec2(frame->x / W, (frame->y + frame->h) / H));
  EXPECT_EQ(frame->UvAt(1, 1), Vec2((frame->x + frame->w) / W, frame->y / H));
  // Pixels count from the sprite's bottom left, so (8, 10) is the inner corner of the left and
  // bottom borders.
  Vec2 insetBottomLeft = frame->UvAtPixel(8, 10);
  EXPECT_FLOAT_EQ(insetBottomLeft.x, (frame->x + 8) / W);
  EXPECT_FLOAT_EQ(insetBottomLeft.y, (frame->y + frame->h - 10) / H);

  // Padded cells never overlap and stay inside the image.
  const int pad = 2;
  const auto& frames = atlas->Frames();
  for (size_t i = 0; i < frames.size(); ++i) {
    const SpriteFrame& a = frames[i];
    EXPECT_GE(a.x - pad, 0);
    EXPECT_GE(a.y - pad, 0);
    EXPECT_LE(a.x + a.w + pad, atlas->Width());
    EXPECT_LE(a.y + a.h + pad, atlas->Height());
    for (size_t j = i + 1; j < frames.size(); ++j) {
      const SpriteFrame& b = frames[j];
      // Two padded cells are apart as soon as one axis separates them. With 2 pixels of padding
      // each, neighbours have at least 4 pixels between their frames.
      bool apart = a.x + a.w + pad <= b.x - pad || b.x + b.w + pad <= a.x - pad ||
                   a.y + a.h + pad <= b.y - pad || b.y + b.h + pad <= a.y - pad;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
  }
}

TEST_F(SpriteAtlasPackTest, MissingAtlasIsNullWithAWarning) {
  // The capture has to exist before the loads whose warnings it counts.
  test::LogCapture log;
  EXPECT_EQ(SpriteAtlas::Load(OutRoot(), "Atlas/Nowhere"), nullptr);
  // An index without its image is missing too.
  fs::create_directories(OutRoot() / "Atlas");
  std::ofstream(OutRoot() / "Atlas" / "Half.json") << R"({"version": 1, "width": 4, "height": 4, "sprites": []})";
  EXPECT_EQ(SpriteAtlas::Load(OutRoot(), "Atlas/Half"), nullptr);

  const std::vector<std::string> warnings = log.Warnings();
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("Atlas/Nowhere"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("Half.png"), std::string::npos) << warnings[1];
}

// A hand-written index over a 4 x 4 image, broken one way per case.
TEST_F(SpriteAtlasPackTest, MalformedIndexNamesFileFieldAndExpectation) {
  fs::path atlasDir = OutRoot() / "Atlas";
  fs::create_directories(atlasDir);
  // The surface only refers to this buffer, so the vector must outlive it. The pitch of 16 is 4
  // pixels of 4 bytes.
  std::vector<std::uint32_t> pixels(16, 0xffffffffu);
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 4, 4, 32, 16, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SavePNG(image, (atlasDir / "Main.png").string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(image);

  const std::string sprite = R"({"name": "dot", "x": 0, "y": 0, "w": 2, "h": 2, "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 100})";
  auto index = [](const std::string& head, const std::string& sprites) {
    return "{" + head + R"(, "sprites": [)" + sprites + "]}";
  };
  const std::string head = R"("version": 1, "width": 4, "height": 4)";
  // Swaps the first occurrence of a piece of the valid sprite. The piece must match the text
  // exactly, spaces included; otherwise find returns npos and replace throws std::out_of_range.
  auto withSprite = [&](const std::string& from, const std::string& to) {
    std::string s = sprite;
    s.replace(s.find(from), from.size(), to);
    return index(head, s);
  };

  // The valid document loads, so each failure below is the one change it makes.
  std::ofstream(atlasDir / "Main.json") << index(head, sprite);
  ASSERT_NE(SpriteAtlas::Load(OutRoot(), "Atlas/Main"), nullptr);

  struct Case {
    std::string text, expected;
  };
  // Each expected text gives the JSON pointer of the faulty value and what was wanted there.
  // Numbers are picked to break one rule: x = 3 with w = 2 ends at 5 in a 4 pixel atlas, and
  // borders 1 + 2 exceed a width of 2. In the last case the sprite fits the claimed 8 x 4, so only
  // the comparison with the real image can fail.
  const std::vector<Case> cases = {
      {"{\"version\": 1,", "Main.json: /: invalid JSON"},
      {"{\"version\": 1e400}", "Main.json: /: invalid JSON"},
      {"[1, 2]", "Main.json: /: expected an object, got an array"},
      {index(R"("version": 2, "width": 4, "height": 4)", sprite), "Main.json: /version: expected 1, got 2"},
      {R"({"version": 1, "width": 4, "height": 4})", "Main.json: /sprites: missing"},
      {index(R"("version": 1, "width": 0, "height": 4)", sprite), "Main.json: /width: expected an integer >= 1"},
      {withSprite(R"("w": 2)", R"("w": "2")"), "Main.json: /sprites/0/w: expected an integer, got a string"},
      {withSprite(R"("x": 0)", R"("x": 3)"), "Main.json: /sprites/0: rect 2 x 2 at (3, 0) lies outside the 4 x 4 atlas"},
      {withSprite(R"("pivot": [0.5, 0.5])", R"("pivot": [0.5])"), "Main.json: /sprites/0/pivot: expected [x, y]"},
      {withSprite(R"("border": [0, 0, 0, 0])", R"("border": [0, 0, -1, 0])"), "/sprites/0/border/2: expected an integer >= 0"},
      {withSprite(R"("border": [0, 0, 0, 0])", R"("border": [1, 0, 2, 0])"), "/sprites/0/border: larger than the sprite"},
      {withSprite(R"("pixelsPerUnit": 100)", R"("pixelsPerUnit": 0)"), "/sprites/0/pixelsPerUnit: expected a number > 0"},
      {withSprite(R"("name": "dot", )", ""), "Main.json: /sprites/0/name: missing"},
      {index(head, sprite + ", " + sprite), "Main.json: /sprites: the name 'dot' appears twice"},
      {index(R"("version": 1, "width": 8, "height": 4)", sprite), "Main.png: /: the image is 4 x 4 but its index says 8 x 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before Load reads it.
    std::ofstream(atlasDir / "Main.json", std::ios::trunc) << c.text;
    try {
      SpriteAtlas::Load(OutRoot(), "Atlas/Main");
      // Reached on a null result too, so treating a malformed index as a missing one fails the
      // case.
      ADD_FAILURE() << "loaded without an error";
    } catch (const SpriteAtlasError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace sw
