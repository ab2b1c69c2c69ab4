/*
 * Checks how text is cut into lines, measured, aligned and turned into quads, from the font
 * library up to the text component. Expected widths and heights are computed from the font's own
 * advances and line skip, so they follow whatever font file is loaded. Layout tests build a
 * TextLayout straight from a parsed string, while component tests set fields on a label and read
 * back its mesh, sizes or links. The font library is shared through a static accessor, so a test
 * that changes it has to put it back.
 */
#include <SDL_ttf.h>

#include <set>

#include "platform/ui/UiTestKit.h"
#include "platform/text/Font.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/UiText.h"

namespace sw::test {
namespace {

constexpr int kSize = 30;
constexpr FontFace kFace = FontFace::Japanese;

float Advance(char32_t cp, int size = kSize, bool bold = false) {
  return static_cast<float>(FontLibrary::Get().Get(kFace, size, bold).Metrics(cp).advance);
}

// The face in the settings is overwritten, so callers choose everything except the face. The area
// reads left, bottom, width, height, with y pointing up.
TextLayout Lay(std::string_view text, UiArea area, TextLayoutSettings s = {}) {
  s.face = kFace;
  return TextLayout::Build(RichText::Parse(text, {kSize}), area, kSize, s);
}

// The characters of each line, as UTF-8.
std::vector<std::string> Lines(std::string_view text, const TextLayout& layout) {
  // A layout line holds a range of character indices, not text. Parsing the same string again with
  // the same base size gives the characters those indices refer to.
  RichText parsed = RichText::Parse(text, {kSize});
  std::vector<std::string> out;
  for (const auto& line : layout.lines) {
    std::string s;
    // The end index is excluded, so an empty line has first equal to end and yields an empty
    // string.
    for (int i = line.first; i < line.end; ++i) AppendUtf8(s, parsed.chars[i].cp);
    out.push_back(s);
  }
  return out;
}

TEST(TextFontTest, FacesFollowTheCollectionOrderAndTheLanguage) {
  const std::pair<FontFace, const char*> faces[] = {
      {FontFace::Japanese, "Noto Sans CJK JP"},
      {FontFace::Korean, "Noto Sans CJK KR"},
      {FontFace::SimplifiedChinese, "Noto Sans CJK SC"},
      {FontFace::TraditionalChinese, "Noto Sans CJK TC"},
  };
  for (auto [face, family] : faces) EXPECT_EQ(FontLibrary::Get().Get(face, 20).FamilyName(), family);
  EXPECT_EQ(FontLibrary::FaceForLanguage(SystemLanguage::ChineseSimplified), FontFace::SimplifiedChinese);
  EXPECT_EQ(FontLibrary::FaceForLanguage(SystemLanguage::ChineseTraditional), FontFace::TraditionalChinese);
  EXPECT_EQ(FontLibrary::FaceForLanguage(SystemLanguage::Korean), FontFace::Korean);
  EXPECT_EQ(FontLibrary::FaceForLanguage(SystemLanguage::Japanese), FontFace::Japanese);
  // A language without a CJK face of its own falls back to the Japanese one.
  EXPECT_EQ(FontLibrary::FaceForLanguage(SystemLanguage::Russian), FontFace::Japanese);
}

TEST(TextFontTest, AMissingFontNamesThePackageToInstall) {
  FontLibrary& fonts = FontLibrary::Get();
  auto regular = fonts.RegularFile(), bold = fonts.BoldFile();
  fonts.SetFontFiles("/nonexistent/NotoSansCJK-Regular.ttc", "/nonexistent/NotoSansCJK-Bold.ttc");
  try {
    fonts.Require();
    ADD_FAILURE() << "no error for a missing font";
  } catch (const FontError& e) {
    EXPECT_NE(std::string(e.what()).find("install fonts-noto-cjk"), std::string::npos) << e.what();
  }
  // The face test above opens this same face and size. When both run in one process, the throw
  // also shows that changing the files drops fonts opened earlier.
  EXPECT_THROW(fonts.Get(FontFace::Korean, 20), FontError);
  fonts.SetFontFiles(regular, bold);
  EXPECT_NO_THROW(fonts.Require());
}

TEST(TextLayoutTest, PreferredWidthIsTheWidestLineOfAdvances) {
  TextLayoutSettings noWrap;
  // The box is far narrower than the text, so with wrapping on the width would depend on it.
  // Without wrapping, lines end at the newline and nowhere else.
  noWrap.wrap = false;
  TextLayout plain = Lay("Hi\nWorld", {0, 0, 10, 10}, noWrap);
  float world = Advance('W') + Advance('o') + Advance('r') + Advance('l') + Advance('d');
  EXPECT_FLOAT_EQ(plain.width, world);
  EXPECT_EQ(plain.lines.size(), 2u);
  TextLayout sized = Lay("Hi\n<size=60>W</size>orld", {0, 0, 10, 10}, noWrap);
  // The tag replaces one advance at size 30 with the advance of the same letter at size 60; the
  // other letters keep theirs.
  EXPECT_FLOAT_EQ(sized.width, world - Advance('W') + Advance('W', 60));
  // A line holding a larger size is taller.
  EXPECT_GT(sized.lines[1].height, sized.lines[0].height);
}

TEST(TextLayoutTest, WrapsAtWordsAndKeepsEveryLineInsideTheWidth) {
  const char* text = "one two three four five six";
  const float width = Advance('o') * 9;
  TextLayout layout = Lay(text, {0, 0, width, 500});
  std::vector<std::string> lines = Lines(text, layout);
  ASSERT_GE(lines.size(), 3u);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    EXPECT_LE(layout.lines[i].width, width + 0.01f) << lines[i];
    if (i + 1 < lines.size()) {
      // The space at a break stays at the end of the line it closes. No character is dropped,
      // which is why the joined lines give back the whole text.
      EXPECT_EQ(lines[i].back(), ' ') << "breaks after a space: " << lines[i];
    }
  }
  std::string joined;
  for (auto& l : lines) joined += l;
  EXPECT_EQ(joined, text);
}

TEST(TextLayoutTest, BreaksBetweenCjkCharactersButNotBeforeClosingPunctuation) {
  const float adv = Advance(U'中');
  // Two and a half characters fit. The first two would fill a line, but then the full stop would
  // open the next one, so the second character moves down with it. The last one would make that
  // line three wide and wraps too.
  TextLayout layout = Lay("中文。中", {0, 0, adv * 2.5f, 500});
  EXPECT_EQ(Lines("中文。中", layout), (std::vector<std::string>{"中", "文。", "中"}));
  // Three letters fit per line, so ten letters split as 3, 3, 3 and 1.
  TextLayout word = Lay("aaaaaaaaaa", {0, 0, Advance('a') * 3.5f, 500});
  EXPECT_EQ(word.lines.size(), 4u) << "a word wider than the box breaks between letters";
}

TEST(TextLayoutTest, PreferredHeightCountsLinesAndLineSpacing) {
  const float skip = static_cast<float>(FontLibrary::Get().Get(kFace, kSize).LineSkip());
  EXPECT_FLOAT_EQ(Lay("a\nb\nc", {0, 0, 100, 10}).height, 3 * skip);
  TextLayoutSettings spaced;
  spaced.lineSpacing = 1.5f;
  // Spacing scales each line's height, including the last: 3 lines times 1.5 is 4.5. Scaling just
  // the two gaps would give 4.
  EXPECT_FLOAT_EQ(Lay("a\nb\nc", {0, 0, 100, 10}, spaced).height, 4.5f * skip);
  EXPECT_FLOAT_EQ(Lay("", {0, 0, 100, 10}).height, skip) << "empty text is one empty line";
  // A newline at the very end opens another line, and that empty line counts towards the height.
  EXPECT_FLOAT_EQ(Lay("a\n", {0, 0, 100, 10}).height, 2 * skip);
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
  const UiArea area{-100, -50, 200, 100};
  TextLayoutSettings s;
  s.align = TextAlign::Right;
  s.verticalAlign = TextVerticalAlign::Bottom;
  TextLayout right = Lay("ab", area, s);
  const TextLayout::Char& b = right.chars[1];
  // The pen is the left end of a character's advance, so pen plus advance of the last character is
  // the right end of the line. It must meet the area's right edge, -100 + 200 = 100.
  EXPECT_NEAR(b.pen.x + b.advance, 100, 0.01f);
  EXPECT_NEAR(right.lines[0].top - right.lines[0].height, -50, 0.01f);
  s.align = TextAlign::Center;
  s.verticalAlign = TextVerticalAlign::Middle;
  TextLayout centre = Lay("ab", area, s);
  // The area is centred on the origin, so centred text starts half its width to the left of zero
  // and its top lies half a line above zero.
  EXPECT_NEAR(centre.chars[0].pen.x, -(Advance('a') + Advance('b')) / 2, 0.01f);
  EXPECT_NEAR(centre.lines[0].top, centre.lines[0].height / 2, 0.01f);
  TextLayout top = Lay("ab", area);
  EXPECT_NEAR(top.chars[0].pen.x, -100, 0.01f);
  EXPECT_NEAR(top.lines[0].top, 50, 0.01f);
}

TEST(TextLayoutTest, LinkHitTestsFindTheLinkUnderAPoint) {
  const char* text = "go <link=\"shop\">shop now</link> ok";
  const float width = Advance('o') * 8;
  TextLayout layout = Lay(text, {0, -200, width, 200});
  // "go shop " fits the first line, "now ok" the second: the link spans both.
  ASSERT_EQ(layout.linkBoxes.size(), 2u);
  // Box entries carry the index of their link, so both pieces of the wrapped link report 0.
  EXPECT_EQ(layout.linkBoxes[0].link, 0);
  EXPECT_EQ(layout.linkBoxes[1].link, 0);
  EXPECT_GT(layout.linkBoxes[0].box.y, layout.linkBoxes[1].box.y) << "one box per line";
  const TextLayout::Char& s = layout.chars[3];  // 's' of "shop"
  const TextLayout::Char& n = layout.chars[8];  // 'n' of "now"
  // Half an advance across and 5 up from the pen lands inside the character's box rather than on
  // its edge.
  EXPECT_EQ(layout.LinkAt(s.pen + Vec2{s.advance / 2, 5}), 0);
  EXPECT_EQ(layout.LinkAt(n.pen + Vec2{n.advance / 2, 5}), 0);
  const TextLayout::Char& g = layout.chars[0];
  EXPECT_EQ(layout.LinkAt(g.pen + Vec2{g.advance / 2, 5}), -1);
  EXPECT_EQ(layout.LinkAt({width + 50, s.pen.y}), -1);
}

TEST(TextLayoutTest, BestFitShrinksTheTextUntilItFits) {
  const char* text = "many words that will never fit in so small a box at this size";
  const UiArea box{0, 0, 300, 80};
  TextLayoutSettings s;
  s.bestFit = true;
  s.minSize = 8;
  TextLayout fitted = Lay(text, box, s);
  EXPECT_LT(fitted.fontSize, kSize);
  EXPECT_GE(fitted.fontSize, 8);
  EXPECT_LE(fitted.height, box.height);
  // One size larger would not fit.
  TextLayoutSettings plain;
  // Built directly because Lay fixes the size at kSize. The size is given twice, since parsed
  // characters carry their own size too. Best fit stays off here, or this layout could shrink as
  // well.
  TextLayout larger =
      TextLayout::Build(RichText::Parse(text, {fitted.fontSize + 1}), box, fitted.fontSize + 1, [&] {
        plain.face = kFace;
        return plain;
      }());
  EXPECT_GT(larger.height, box.height);
  EXPECT_EQ(Lay("fits", box, s).fontSize, kSize) << "text that fits keeps its size";
}

class UiTextTest : public UiFixture {
 protected:
  UiText& Label(std::string text, Vec2 size = {600, 200}) {
    UiRect& r = Rect("Label", nullptr, {0, 0}, size);
    auto& label = r.Object().AddComponent<UiText>();
    label.face = kFace;
    label.fontSize = kSize;
    label.text = std::move(text);
    return label;
  }
  static int Quads(UiText& label) {
    std::vector<UiVertex> mesh;
    label.BuildMesh(mesh);
    // A drawn character is two triangles, six vertices.
    return static_cast<int>(mesh.size() / 6);
  }
};

TEST_F(UiTextTest, VisibleCharacterLimitHidesTheRest) {
  UiText& label = Label("<color=red>ab</color> cd");
  // Tags are not counted: a, b, space, c and d make 5. The space has no quad, hence 4 below.
  EXPECT_EQ(label.CharacterCount(), 5);
  EXPECT_EQ(Quads(label), 4);
  label.maxVisibleCharacters = 3;  // a, b and the space
  EXPECT_EQ(Quads(label), 2);
  label.maxVisibleCharacters = 0;
  EXPECT_EQ(Quads(label), 0);
  // The hidden part still takes its place.
  EXPECT_FLOAT_EQ(label.RenderWidth(), label.PreferredWidth());
}

TEST_F(UiTextTest, MeshCarriesTagAndLabelColours) {
  UiText& label = Label("a<color=#ff000080>b</color>");
  label.color = {0.5f, 1, 1, 1};
  std::vector<UiVertex> mesh;
  label.BuildMesh(mesh);
  ASSERT_EQ(mesh.size(), 12u);
  // The label colour multiplies the tag colour per channel: 0.5 of 255 rounds to 128. The second
  // character starts at vertex 6, where red is halved the same way and the tag's alpha 0x80 is
  // kept.
  EXPECT_EQ(mesh[0].color, (UiColor32{128, 255, 255, 255}));
  EXPECT_EQ(mesh[6].color, (UiColor32{128, 0, 0, 128}));
}

TEST_F(UiTextTest, LinksAreFoundFromScreenPoints) {
  UiText& label = Label("<link=\"a\">AAAA</link> <link=\"b\">BBBB</link>");
  const TextLayout& layout = label.Layout();
  // Indices skip the tags, so 0 to 3 are the A's, 4 is the space and 6 is the second B. Layout
  // positions are local to the rectangle and must be converted before a screen query.
  Vec2 inB = layout.chars[6].pen + Vec2{layout.chars[6].advance / 2, 4};
  Vec2 screen = label.Rect()->LocalToScreen(inB);
  EXPECT_EQ(label.LinkAtScreen(screen), "b");
  EXPECT_EQ(label.LinkAtScreen(label.Rect()->LocalToScreen(layout.chars[0].pen + Vec2{2, 4})), "a");
  EXPECT_EQ(label.LinkAtScreen({5, 5}), "");
}

TEST_F(UiTextTest, ChangingTextReusesCachedGlyphs) {
  UiText& label = Label("Score 0");
  std::vector<UiVertex> mesh;
  label.BuildMesh(mesh);
  TextGlyphAtlas& atlas = FontLibrary::Get().Atlas();
  // Counted after the first build, because other tests fill the same atlas and the starting number
  // is not fixed.
  const int before = atlas.GlyphCount();
  const int pages = atlas.PageCount();
  for (int i = 0; i < 1000; ++i) {
    label.text = "Score " + std::to_string(i);
    label.BuildMesh(mesh);
  }
  // At most the nine digits not drawn yet, whatever the number of strings.
  EXPECT_LE(atlas.GlyphCount() - before, 9);
  EXPECT_EQ(atlas.PageCount(), pages);
}

TEST_F(UiTextTest, PreferredSizesFollowTheRectangleWidth) {
  UiText& label = Label("alpha beta gamma delta", {2000, 100});
  const float oneLine = label.PreferredHeight();
  const float width = label.PreferredWidth();
  // At half the width the text needs at least two lines. The preferred height follows the current
  // width, while the preferred width ignores it.
  label.Rect()->SetSizeDelta({width / 2, 100});
  EXPECT_GE(label.PreferredHeight(), 2 * oneLine);
  EXPECT_FLOAT_EQ(label.PreferredWidth(), width) << "the preferred width does not wrap";
  label.wrap = false;
  EXPECT_FLOAT_EQ(label.PreferredHeight(), oneLine);
}

}  // namespace
}  // namespace sw::test
