/*
 * Runs the packer on small generated sprites and checks its exit code, its messages and the files
 * it leaves. Tests of placement and colour load the result through sw::SpriteAtlas, which ties the
 * picture to its index, and then read pixels at the frame positions. What they expect follows from
 * how the sprites were drawn, so sizes, colours and names in the drawing code and the checks must
 * change together. The last test runs no packer and looks up names in the atlas of the resource
 * folder.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/render/SpriteAtlas.h"
#include "tools/AtlasPackHarness.h"

namespace {

namespace fs = std::filesystem;
using atlastest::AtlasPackFixture;
using atlastest::CircleSvg;
using atlastest::RectSvg;

// Rows are stepped by pitch, which may be larger than the width times four. Nothing checks x and
// y, so callers must stay on the surface; reads left of or above a frame rely on its padding being
// there.
std::uint32_t PixelAt(SDL_Surface* s, int x, int y) {
  return *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4);
}

// Binary mode keeps the bytes as they are for comparison. A file that cannot be opened gives an
// empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Clearing the lowest set bit of a power of two leaves zero: 64 & 63 is 0, but 96 & 95 is 64. Zero
// would pass that test too, hence v > 0.
bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

class AtlasPackTest : public AtlasPackFixture {};

// Each case writes a small broken sprite folder; the packer must fail, say which file and what
// is wrong, and write nothing.
TEST_F(AtlasPackTest, BadInputFailsNamingTheFile) {
  struct Case {
    std::string label;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> expected;
    // Cases that leave this out get an empty string, so the packer runs without extra flags.
    std::string args;
  };
  // The size matters to some cases: borders of 12 and 9 add up to 21, one more than the 20 px
  // width, and a size of 40 by 10 is four to one where this drawing is square.
  const std::string ok = RectSvg(20, 20, "#ffffff");
  // In the case that does not fit, two 40 px squares already need 80 px side by side, so an atlas
  // of 64 by 64 cannot hold even two of the three.
  const std::vector<Case> cases = {
      {"duplicate name", {{"a/star.svg", ok}, {"b/star.svg", ok}},
       {"b/star.svg: sprite name 'star' is already used by", "a/star.svg"}},
      {"truncated svg", {{"good.svg", ok}, {"bad.svg", "<svg width=\"10\" height=\"10\">\n<rect width=\"10\""}},
       {"bad.svg: line 2: tag <rect> is not closed"}},
      {"unclosed element", {{"bad.svg", "<svg width=\"10\" height=\"10\"><g><rect width=\"10\" height=\"10\"/></svg>"}},
       {"bad.svg: line 1: </svg> closes <g>"}},
      {"not an svg", {{"bad.svg", "<html><body/></html>"}}, {"bad.svg: line 1: the root element is <html>, expected <svg>"}},
      {"unsupported element",
       {{"label.svg", "<svg width=\"10\" height=\"10\">\n<rect width=\"10\" height=\"10\"/>\n<text>Hi</text></svg>"}},
       {"label.svg: line 3: <text> is not supported"}},
      {"draws nothing", {{"blank.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"></svg>"}},
       {"blank.svg: rasterises to nothing"}},
      {"bad file name", {{"Big-Star.svg", ok}}, {"Big-Star.svg: sprite name 'Big-Star' is not lower_snake_case"}},
      {"pivot out of range", {{"dot.svg", ok}, {"dot.json", R"({"pivot": [2, 0]})"}},
       {"dot.json: /pivot: expected [x, y] with both in 0..1, got [2,0]"}},
      {"misspelt setting", {{"dot.svg", ok}, {"dot.json", R"({"pivto": [0, 0]})"}},
       {"dot.json: /pivto: unknown setting"}},
      {"sidecar not json", {{"dot.svg", ok}, {"dot.json", "{pivot: 1}"}}, {"dot.json: invalid JSON"}},
      {"border wider than sprite", {{"dot.svg", ok}, {"dot.json", R"({"border": [12, 0, 9, 0]})"}},
       {"dot.json: /border: [12, 0, 9, 0] is larger than the sprite, 20 x 20 px"}},
      {"fractional border", {{"dot.svg", ok}, {"dot.json", R"({"border": [1.5, 0, 0, 0]})"}},
       {"dot.json: /border: expected [left, bottom, right, top] in whole pixels"}},
      {"size changes aspect", {{"dot.svg", ok}, {"dot.json", R"({"size": [40, 10]})"}},
       {"dot.svg: size [40, 10] does not keep the drawing's aspect"}},
      {"orphan settings", {{"dot.svg", ok}, {"dto.json", "{}"}}, {"dto.json: settings for no sprite: expected dto.svg"}},
      {"sprite larger than any atlas", {{"wide.svg", RectSvg(5000, 10, "#ffffff")}},
       {"wide.svg: 5000 x 10 px is larger than the largest atlas allows"}},
      {"sprites do not fit together",
       {{"a.svg", RectSvg(40, 40, "#fff")}, {"b.svg", RectSvg(40, 40, "#fff")}, {"c.svg", RectSvg(40, 40, "#fff")}},
       {"3 sprites", "do not fit in the largest atlas, 64 x 64"}, "--max-size 64"},
      {"every bad file is reported", {{"one.svg", "<svg>"}, {"two.svg", "<svg><g></svg>"}}, {"one.svg: ", "two.svg: "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Removes the sprites of the case before; Write makes the folder again.
    fs::remove_all(Sprites());
    for (const auto& [path, text] : c.files) Write(path, text);
    atlastest::ToolRun run = Pack(c.args);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // Fragments are looked for one by one, so the text between them, such as a path, does not
    // matter.
    for (const std::string& e : c.expected) EXPECT_NE(run.output.find(e), std::string::npos) << run.output;
    // The output folder is not cleared between cases, so a file left by one case would also fail
    // those after it.
    EXPECT_FALSE(fs::exists(OutBase().string() + ".png"));
    EXPECT_FALSE(fs::exists(OutBase().string() + ".json"));
  }
}

TEST_F(AtlasPackTest, ManySpritesPackTightlyWithoutOverlap) {
  // Sizes from a fixed sequence; each sprite's colour encodes its number.
  unsigned seed = 12345;
  // The comma steps the seed first and then gives a size from 4 to 90. The low bits of such a
  // generator repeat after few steps, so the size comes from the upper ones.
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) % 87 + 4; };
  const int count = 60;
  long long area = 0;
  for (int i = 0; i < count; ++i) {
    int w = static_cast<int>(next()), h = static_cast<int>(next());
    // The extra 4 is the 2 px of padding on both sides, so the density below counts padding as
    // used space.
    area += static_cast<long long>(w + 4) * (h + 4);
    // Exactly "#", six hex digits and the closing null. With 60 sprites i * 4 reaches 236, so two
    // digits are enough: the last colour is #ec1380.
    char fill[8];
    std::snprintf(fill, sizeof fill, "#%02x%02x80", i * 4, 255 - i * 4);
    // Starting at 100 keeps the names equally long, s100 to s159. The check below takes the 100
    // off again to get back to the colour.
    Write("s" + std::to_string(100 + i) + ".svg", RectSvg(w, h, fill));
  }
  atlastest::ToolRun run = Pack();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto atlas = sw::SpriteAtlas::Load(OutRoot(), "Atlas/Main");
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->Frames().size(), static_cast<size_t>(count));
  EXPECT_TRUE(IsPowerOfTwo(atlas->Width()) && IsPowerOfTwo(atlas->Height()))
      << atlas->Width() << " x " << atlas->Height();
  // A shelf of one sprite a row would fill far less than this.
  double density = static_cast<double>(area) / (static_cast<double>(atlas->Width()) * atlas->Height());
  EXPECT_GT(density, 0.45) << atlas->Width() << " x " << atlas->Height();

  // Counts how many frames claim a pixel, padding included.
  std::vector<std::uint8_t> owner(static_cast<size_t>(atlas->Width()) * atlas->Height(), 0);
  for (const sw::SpriteFrame& f : atlas->Frames()) {
    int i = std::stoi(f.name.substr(1)) - 100;
    // The middle pixel lies clear of the edges; its first two bytes are compared with the red and
    // green that the name stands for.
    const auto* px = reinterpret_cast<const std::uint8_t*>(atlas->Surface()->pixels) +
                     (f.y + f.h / 2) * atlas->Surface()->pitch + (f.x + f.w / 2) * 4;
    EXPECT_EQ(px[0], i * 4) << f.name;
    EXPECT_EQ(px[1], 255 - i * 4) << f.name;
    for (int y = f.y - 2; y < f.y + f.h + 2; ++y) {
      for (int x = f.x - 2; x < f.x + f.w + 2; ++x) {
        // Has to come before the owner lookup: the assertion leaves the test, so the index below
        // is in range.
        ASSERT_TRUE(x >= 0 && y >= 0 && x < atlas->Width() && y < atlas->Height()) << f.name << " leaves the atlas";
        // The first claim reads 0 and leaves 1; a second frame on the same pixel reads 1 and
        // fails. Since padding is claimed too, two drawings must be at least 4 px apart.
        ASSERT_EQ(owner[static_cast<size_t>(y) * atlas->Width() + x]++, 0) << f.name << " overlaps at " << x << ", " << y;
      }
    }
  }
}

TEST_F(AtlasPackTest, EdgePixelsAreRepeatedThroughThePadding) {
  // Four coloured quadrants, so each side and corner of the padding has a colour of its own.
  Write("quads.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
        "<rect x=\"0\" y=\"0\" width=\"4\" height=\"4\" fill=\"#ff0000\"/>"
        "<rect x=\"4\" y=\"0\" width=\"4\" height=\"4\" fill=\"#00ff00\"/>"
        "<rect x=\"0\" y=\"4\" width=\"4\" height=\"4\" fill=\"#0000ff\"/>"
        "<rect x=\"4\" y=\"4\" width=\"4\" height=\"4\" fill=\"#ffffff\"/></svg>");
  Write("other.svg", RectSvg(8, 8, "#000000"));
  ASSERT_EQ(Pack().exitCode, 0);
  auto atlas = sw::SpriteAtlas::Load(OutRoot(), "Atlas/Main");
  ASSERT_NE(atlas, nullptr);
  const sw::SpriteFrame& f = *atlas->Find("quads");
  SDL_Surface* s = atlas->Surface();
  // Both padding pixels must equal the nearest pixel of the sprite. The sprite is 8 px wide and
  // high, so its last column and row are at offset 7.
  for (int d = 1; d <= 2; ++d) {
    SCOPED_TRACE(d);
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(PixelAt(s, f.x - d, f.y + k), PixelAt(s, f.x, f.y + k));                    // left
      EXPECT_EQ(PixelAt(s, f.x + 7 + d, f.y + k), PixelAt(s, f.x + 7, f.y + k));            // right
      EXPECT_EQ(PixelAt(s, f.x + k, f.y - d), PixelAt(s, f.x + k, f.y));                    // top
      EXPECT_EQ(PixelAt(s, f.x + k, f.y + 7 + d), PixelAt(s, f.x + k, f.y + 7));            // bottom
    }
    EXPECT_EQ(PixelAt(s, f.x - d, f.y - d), PixelAt(s, f.x, f.y));
    EXPECT_EQ(PixelAt(s, f.x + 7 + d, f.y + 7 + d), PixelAt(s, f.x + 7, f.y + 7));
  }
  // The equalities above would also hold on a sheet of one colour. Here the left padding must be
  // red at the top and blue at the bottom.
  EXPECT_NE(PixelAt(s, f.x - 1, f.y), PixelAt(s, f.x - 1, f.y + 7));
}

TEST_F(AtlasPackTest, OutputIsTheSameEveryRunAndSortedByName) {
  Write("zeta.svg", CircleSvg(24, "#ff8800"));
  Write("alpha.svg", RectSvg(10, 30, "#0088ff"));
  Write("mid/mid.svg", RectSvg(30, 10, "#88ff00"));
  // Both bases end in Main, so a base name stored in the index would not make the two outputs
  // differ.
  fs::path first = OutRoot() / "first" / "Main";
  fs::path second = OutRoot() / "second" / "Main";
  ASSERT_EQ(Pack("", first).exitCode, 0);
  ASSERT_EQ(Pack("", second).exitCode, 0);
  EXPECT_EQ(ReadAll(first.string() + ".png"), ReadAll(second.string() + ".png"));
  std::string index = ReadAll(first.string() + ".json");
  EXPECT_EQ(index, ReadAll(second.string() + ".json"));
  size_t a = index.find("\"alpha\""), m = index.find("\"mid\""), z = index.find("\"zeta\"");
  // A name that is not found gives npos, the largest size_t. That breaks a < m or m < z for the
  // first two names, but would pass for zeta, so zeta is checked by itself. The sprite from
  // mid/mid.svg is expected as plain "mid", without its folder.
  EXPECT_TRUE(a < m && m < z && z != std::string::npos) << index;
}

// The game's own sprites, packed by the build.
TEST(ShippedAtlas, HoldsTheStarterSprites) {
  auto atlas = sw::SpriteAtlas::Load(SPINWARD_RESOURCES_DIR, "Atlas/Main");
  ASSERT_NE(atlas, nullptr);
  for (const char* name : {"role_body", "wpn_blade", "mon_blob", "pick_star", "pick_heart", "white_square",
                           "white_circle", "ui_panel", "ui_button", "ui_joystick_base", "ui_joystick_knob",
                           "env_floor", "env_wall"}) {
    EXPECT_NE(atlas->Find(name), nullptr) << name;
  }
  for (const char* sliced : {"ui_panel", "ui_button"}) {
    const sw::SpriteFrame* f = atlas->Find(sliced);
    // The null check turns a missing sprite into a failed expectation instead of a crash.
    EXPECT_TRUE(f && f->IsSliced()) << sliced;
  }
}

}  // namespace
