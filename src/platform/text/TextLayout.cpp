/*
 * Lays out rich text in two phases: a measuring pass cuts it into lines at a given scale, then a
 * placing pass turns those lines into pen positions and link boxes inside the rectangle. With best
 * fit, the measuring pass is repeated at several scales before anything is placed. The lines
 * follow each other without gaps and together cover the whole text, so the placing pass reaches
 * each character once. Measurements live in per-thread scratch that is overwritten by the next
 * layout on that thread; what the caller keeps is copied into the layout.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace sw {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||    // radicals, punctuation, kana, ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||    // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);    // supplementary ideographs
}

// Punctuation that may not begin a line, and that may not end one.
bool NoLineStart(char32_t c) {
  static constexpr std::u32string_view kChars =
      U"!%),.:;?]}¢°·’”‰′″℃、。〉》」』】〕〗〙〛゛゜ゝゞ・ヽヾ！％），．：；？］｝｡｣､･ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…‥";
  return kChars.find(c) != std::u32string_view::npos;
}

bool NoLineEnd(char32_t c) {
  static constexpr std::u32string_view kChars = U"([{£¥‘“〈《「『【〔〖〘〚＄（［｛｢￡￥";
  return kChars.find(c) != std::u32string_view::npos;
}

// Spaces are tested first because U+3000 is also inside the CJK ranges. A break goes after a
// space, not before it: "a b" may break before "b". Two non-CJK letters stay together, while a
// letter next to an ideograph may part unless the punctuation tables forbid it.
bool CanBreakBefore(char32_t previous, char32_t current) {
  if (IsSpace(current)) return false;
  if (IsSpace(previous)) return true;
  if (!IsCjk(previous) && !IsCjk(current)) return false;
  return !NoLineStart(current) && !NoLineEnd(previous);
}

// Fonts looked up per character; the last one is kept since runs share a style.
struct FontCache {
  FontFace face;
  Font* last = nullptr;
  int lastSize = -1;
  bool lastBold = false;
  // Asks the library again only when size or weight differs from the previous call. The face is
  // fixed for the life of the cache, so it is not compared.
  Font& Get(int size, bool bold) {
    if (!last || size != lastSize || bold != lastBold) {
      last = &FontLibrary::Get().Get(face, size, bold);
      lastSize = size;
      lastBold = bold;
    }
    return *last;
  }
};

// `advances` and `sizes` run parallel to the text's characters; `sizes` holds the scaled and
// clamped pixel sizes.
struct Measured {
  std::vector<TextLayout::Line> lines;
  std::vector<float> advances;
  std::vector<int> sizes;
  float width = 0, height = 0;
};

// Fills `m` (its storage reused) with the lines of `text` at `scale`.
void Measure(const RichText& text, float maxWidth, int baseSize, float scale, const TextLayoutSettings& s, Measured& m) {
  FontCache fonts{s.face};
  m.lines.clear();
  m.width = m.height = 0;
  const size_t n = text.chars.size();
  m.advances.resize(n);
  m.sizes.resize(n);
  // Clamping is per character, so when the scale drops, text already at the minimum size stops
  // shrinking while larger text goes on.
  auto scaled = [scale](int size) {
    return std::clamp(static_cast<int>(std::lround(size * scale)), FontLibrary::kMinSize, FontLibrary::kMaxSize);
  };
  for (size_t i = 0; i < n; ++i) {
    const RichChar& c = text.chars[i];
    m.sizes[i] = scaled(c.size);
    m.advances[i] = c.cp == U'\n' ? 0.0f : static_cast<float>(fonts.Get(m.sizes[i], c.bold).Metrics(c.cp).advance);
  }

  // Closes the line [first, end). The tallest ascent and line skip among its characters count, so
  // mixed sizes share one baseline.
  auto emit = [&](int first, int end) {
    TextLayout::Line line;
    line.first = first;
    line.end = end;
    float x = 0, width = 0;
    int ascent = 0, skip = 0;
    for (int i = first; i < end; ++i) {
      const RichChar& c = text.chars[i];
      x += m.advances[i];
      // The width only moves up to a visible character, which leaves trailing spaces out but keeps
      // spaces between words.
      if (!IsSpace(c.cp) && c.cp != U'\n') width = x;
      Font& f = fonts.Get(m.sizes[i], c.bold);
      ascent = std::max(ascent, f.Ascent());
      skip = std::max(skip, f.LineSkip());
    }
    if (skip == 0) {  // an empty line: the size of the line break before it, or the base size
      Font& f = fonts.Get(first > 0 ? m.sizes[first - 1] : scaled(baseSize), false);
      ascent = f.Ascent();
      skip = f.LineSkip();
    }
    line.width = width;
    line.ascent = static_cast<float>(ascent);
    // Spacing stretches the height but not the ascent, so the first baseline stays put when the
    // spacing changes.
    line.height = skip * s.lineSpacing;
    m.width = std::max(m.width, width);
    m.height += line.height;
    m.lines.push_back(line);
  };

  int lineStart = 0, lastBreak = -1;
  float x = 0;
  for (int i = 0; i < static_cast<int>(n);) {
    const char32_t cp = text.chars[i].cp;
    if (cp == U'\n') {
      emit(lineStart, i + 1);
      lineStart = i + 1;
      x = 0;
      lastBreak = -1;
      ++i;
      continue;
    }
    // Recorded before the overflow test, so a break directly before the overflowing character can
    // be used.
    if (i > lineStart && CanBreakBefore(text.chars[i - 1].cp, cp)) lastBreak = i;
    // With a width of 100 and 30 per character, "ab cd" reaches 90 after the space; "c" would make
    // 120, so the line ends at index 3 with width 60. Requiring i > lineStart leaves at least one
    // character on each wrapped line, so the loop always advances.
    if (s.wrap && !IsSpace(cp) && i > lineStart && x + m.advances[i] > maxWidth + 0.01f) {
      int end = lastBreak > lineStart ? lastBreak : i;
      emit(lineStart, end);
      lineStart = end;
      x = 0;
      lastBreak = -1;
      // Goes back to the break, since the characters after it must be added up again from the new
      // line's left edge.
      i = end;
      continue;
    }
    x += m.advances[i];
    ++i;
  }
  // Runs even when nothing is left, so empty text yields one line and "a\n" yields two.
  emit(lineStart, static_cast<int>(n));
}

// Measuring scratch kept per thread, so laying out text that changes every frame allocates nothing.
thread_local Measured t_measured, t_trial;

}  // namespace

TextLayout TextLayout::Build(const RichText& text, const UiArea& area, int baseSize, const TextLayoutSettings& s) {
  TextLayout layout;
  Build(text, area, baseSize, s, layout);
  return layout;
}

void TextLayout::Build(const RichText& text, const UiArea& area, int baseSize, const TextLayoutSettings& s,
                       TextLayout& layout) {
  baseSize = std::clamp(baseSize, FontLibrary::kMinSize, FontLibrary::kMaxSize);
  float scale = 1;
  Measured& m = t_measured;
  Measure(text, area.width, baseSize, 1, s, m);
  // Width counts only without wrapping; wrapped text is judged by its height.
  const bool overflows = m.height > area.height + 0.01f || (!s.wrap && m.width > area.width + 0.01f);
  if (s.bestFit && overflows && baseSize > s.minSize) {
    // The largest base size from minSize up that fits; minSize when none does.
    int lo = std::max(FontLibrary::kMinSize, s.minSize), hi = baseSize - 1;
    int best = lo;
    // Binary search, which takes it that a smaller size fits whenever a larger one does. From base
    // 40 and minimum 10 it tries 24 first, then 32 if that fits or 16 if not.
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      Measured& trial = t_trial;
      Measure(text, area.width, baseSize, static_cast<float>(mid) / baseSize, s, trial);
      if (trial.height <= area.height + 0.01f && (s.wrap || trial.width <= area.width + 0.01f)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    scale = static_cast<float>(best) / baseSize;
    // The last size tried need not be the best one, so the chosen scale is measured again.
    Measure(text, area.width, baseSize, scale, s, m);
  }

  layout.lines.clear();
  layout.linkBoxes.clear();
  layout.scale = scale;
  layout.fontSize = static_cast<int>(std::lround(baseSize * scale));
  layout.width = m.width;
  layout.height = m.height;
  layout.chars.resize(text.chars.size());

  float top = area.y + area.height;
  // y points up, so lowering the text subtracts. A 60 high text in a 100 high area moves down 20
  // here; one of 140 moves up 20 and overflows both edges equally.
  if (s.verticalAlign == TextVerticalAlign::Middle) top -= (area.height - m.height) * 0.5f;
  if (s.verticalAlign == TextVerticalAlign::Bottom) top -= area.height - m.height;
  for (size_t l = 0; l < m.lines.size(); ++l) {
    TextLayout::Line line = m.lines[l];
    line.top = top;
    float x = area.x;
    if (s.align == TextAlign::Center) x += (area.width - line.width) * 0.5f;
    if (s.align == TextAlign::Right) x += area.width - line.width;
    const float baseline = top - line.ascent;
    for (int i = line.first; i < line.end; ++i) {
      Char& c = layout.chars[i];
      c.pen = {x, baseline};
      c.advance = m.advances[i];
      c.size = m.sizes[i];
      c.line = static_cast<int>(l);
      x += c.advance;
    }
    // One box per link per line, spanning its characters.
    for (int i = line.first; i < line.end; ++i) {
      int link = text.chars[i].link;
      if (link < 0) continue;
      // Only the first character of a run opens a box. A link that continues from the previous
      // line opens a new one at the line's start.
      if (i > line.first && text.chars[i - 1].link == link) continue;
      int j = i;
      while (j < line.end && text.chars[j].link == link) ++j;
      float x0 = layout.chars[i].pen.x;
      float x1 = layout.chars[j - 1].pen.x + layout.chars[j - 1].advance;
      layout.linkBoxes.push_back({link, {x0, top - line.height, x1 - x0, line.height}});
    }
    layout.lines.push_back(line);
    top -= line.height;
  }
}

int TextLayout::LinkAt(Vec2 local) const {
  for (const LinkBox& b : linkBoxes) {
    if (b.box.Contains(local)) return b.link;
  }
  return -1;
}

}  // namespace sw
