/*
 * Checks the markup parser and the UTF-8 helpers it sits beside, without needing a font. Parsing
 * strips the tags and leaves one record per remaining character, holding its colour, size, bold
 * and italic flags and link index, and the tests look these up by position in the plain text.
 */
#include <gtest/gtest.h>

#include "platform/text/RichText.h"

namespace sw::test {
namespace {

// The style of characters outside tags; relative sizes start from this 30.
const RichText::Style kBase{30, false, false};

std::string Plain(const RichText& t) { return t.PlainText(); }

TEST(TextRichTextTest, ColourTagsColourTheirCharactersAndNest) {
  RichText t = RichText::Parse("a<color=#63cc5e>b<color=#FF000080>c</color>d</color>e", kBase);
  EXPECT_EQ(Plain(t), "abcde");
  // A default colour is opaque white. Six hex digits imply alpha 255, and eight give the alpha
  // last.
  const UiColor32 white{}, green{0x63, 0xcc, 0x5e, 255}, red{255, 0, 0, 0x80};
  EXPECT_EQ(t.chars[0].color, white);
  EXPECT_EQ(t.chars[1].color, green);
  EXPECT_EQ(t.chars[2].color, red);
  EXPECT_EQ(t.chars[3].color, green);
  EXPECT_EQ(t.chars[4].color, white);
}

TEST(TextRichTextTest, SizeBoldItalicAndBreakTags) {
  RichText t = RichText::Parse("<size=60>A</size><size=50%>B<size=+4>C</size></size><b>D<i>E</i></b><br>F", kBase);
  EXPECT_EQ(Plain(t), "ABCDE\nF");
  EXPECT_EQ(t.chars[0].size, 60);
  EXPECT_EQ(t.chars[1].size, 15);
  // Relative sizes build on the enclosing tag: 50% of 30 is 15, and +4 on that is 19, not 34.
  EXPECT_EQ(t.chars[2].size, 19);
  EXPECT_EQ(t.chars[3].size, 30);
  EXPECT_TRUE(t.chars[3].bold);
  EXPECT_FALSE(t.chars[3].italic);
  EXPECT_TRUE(t.chars[4].bold && t.chars[4].italic);
  // The line break tag becomes a newline character at index 5, which puts F at 6.
  EXPECT_FALSE(t.chars[6].bold);
}

TEST(TextRichTextTest, LinksKeepTheirIds) {
  RichText t = RichText::Parse("see <link=\"shop\">the shop</link> or <link=help>help</link>", kBase);
  EXPECT_EQ(Plain(t), "see the shop or help");
  ASSERT_EQ(t.links.size(), 2u);
  EXPECT_EQ(t.links[0], "shop");
  EXPECT_EQ(t.links[1], "help");
  // -1 marks a character outside links. The spaces at 3 and 12 sit just before and just after the
  // first link, so both of its ends are checked.
  EXPECT_EQ(t.chars[3].link, -1);
  EXPECT_EQ(t.chars[4].link, 0);
  EXPECT_EQ(t.chars[11].link, 0);
  EXPECT_EQ(t.chars[12].link, -1);
  EXPECT_EQ(t.chars[19].link, 1);
}

TEST(TextRichTextTest, WhatIsNotATagStaysText) {
  struct Case {
    const char* text;
    const char* plain;
  };
  const Case cases[] = {
      {"a < b", "a < b"},
      {"1<2>3", "1<2>3"},                       // unknown tag
      {"<color=#12>x</color>", "<color=#12>x"},  // bad colour; the lone close tag is still a tag
      {"<size=big>x", "<size=big>x"},
      {"<b", "<b"},
      {"<<b>x", "<x"},
      {"</b>x", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(Plain(RichText::Parse(c.text, kBase)), c.plain) << c.text;
  EXPECT_EQ(Plain(RichText::Parse("<b>x</b>", kBase, false)), "<b>x</b>") << "markup off";
}

TEST(TextRichTextTest, DecodesUtf8AndReplacesBrokenBytes) {
  std::u32string cps = DecodeUtf8("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80|\xC3|\xE4\xB8|\xC0\xAF|\xED\xA0\x80");
  // Each undecodable byte becomes one replacement character and decoding resumes at the next byte,
  // so the bar after a cut sequence survives. The overlong pair C0 AF gives two, and the encoded
  // surrogate ED A0 80 gives three.
  std::u32string want = U"aé中😀|\uFFFD|\uFFFD\uFFFD|\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD";
  EXPECT_EQ(cps, want);
  std::string back;
  for (char32_t c : std::u32string(U"aé中😀")) AppendUtf8(back, c);
  EXPECT_EQ(back, "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace sw::test
