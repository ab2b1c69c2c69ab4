#pragma once
#include <vector>

#include "platform/core/EnumInfo.h"
#include "platform/text/Font.h"
#include "platform/text/RichText.h"
#include "platform/ui/UiRect.h"

namespace sw {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };
enum class TextVerticalAlign { Top = 0, Middle = 1, Bottom = 2 };

template <>
struct EnumInfo<TextAlign> {
  using E = TextAlign;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Left), SW_ENUM_ENTRY(E, Center), SW_ENUM_ENTRY(E, Right)};
};

template <>
struct EnumInfo<TextVerticalAlign> {
  using E = TextVerticalAlign;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Top), SW_ENUM_ENTRY(E, Middle), SW_ENUM_ENTRY(E, Bottom)};
};

struct TextLayoutSettings {
  FontFace face = FontFace::Japanese;
  bool wrap = true;
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  // Multiplies the distance between baselines.
  float lineSpacing = 1;
  // Shrinks every size by the same factor (down to minSize for the base size) until the text
  // fits the rectangle.
  bool bestFit = false;
  int minSize = 10;
};

// Where every character of a rich text lands inside a rectangle (local space, y up). Lines break
// at explicit line breaks and, when wrapping, before a word that would cross the right edge
// (between any two CJK characters too, but never before closing or after opening punctuation);
// a word wider than the rectangle breaks between letters. Spaces at the end of a line hang past
// the edge and do not count in its width.
struct TextLayout {
  struct Char {
    Vec2 pen;  // the pen on the baseline before the character
    float advance = 0;
    int size = 0;  // pixels after best fit
    int line = 0;
  };
  struct Line {
    int first = 0, end = 0;  // characters [first, end)
    float width = 0;         // trailing spaces excluded
    float top = 0, height = 0, ascent = 0;  // top edge and height (local y)
  };
  struct LinkBox {
    int link = 0;
    UiArea box;
  };

  std::vector<Char> chars;
  std::vector<Line> lines;
  std::vector<LinkBox> linkBoxes;
  // Widest line and total height of the lines.
  float width = 0, height = 0;
  // The base size after best fit.
  int fontSize = 0;
  float scale = 1;

  static TextLayout Build(const RichText& text, const UiArea& area, int baseSize, const TextLayoutSettings& settings);
  // The link under a local point: its index, or -1.
  int LinkAt(Vec2 local) const;
};

}  // namespace sw
