#include "platform/text/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sw {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr size_t kMaxTagLength = 256;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

bool NamedColor(std::string_view name, UiColor32& out) {
  struct Named {
    const char* name;
    UiColor32 color;
  };
  static const Named kNames[] = {
      {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},     {"red", {255, 0, 0, 255}},
      {"green", {0, 255, 0, 255}},     {"blue", {0, 0, 255, 255}},    {"yellow", {255, 255, 0, 255}},
      {"orange", {255, 128, 0, 255}},  {"purple", {160, 32, 240, 255}}, {"grey", {128, 128, 128, 255}},
      {"gray", {128, 128, 128, 255}},  {"cyan", {0, 255, 255, 255}},  {"magenta", {255, 0, 255, 255}},
  };
  for (const Named& n : kNames) {
    if (name == n.name) {
      out = n.color;
      return true;
    }
  }
  return false;
}

bool ParseNumber(std::string_view s, float& out) {
  if (s.empty()) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

struct Parser {
  const RichText::Style& base;
  RichText& result;
  std::vector<UiColor32> colors{UiColor32{}};
  std::vector<int> sizes;
  int bold = 0, italic = 0;
  std::vector<int> links;

  void Push(char32_t cp) {
    RichChar c;
    c.cp = cp;
    c.color = colors.back();
    c.size = sizes.back();
    c.bold = base.bold || bold > 0;
    c.italic = base.italic || italic > 0;
    c.link = links.empty() ? -1 : links.back();
    result.chars.push_back(c);
  }

  // Applies a tag (the text between '<' and '>'); false when it is not one.
  bool Apply(std::string_view tag) {
    std::string name = Lower(tag.substr(0, tag.find('=')));
    std::string_view value = tag.find('=') == std::string_view::npos ? std::string_view{} : tag.substr(tag.find('=') + 1);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    value = Unquote(value);
    const bool hasValue = tag.find('=') != std::string_view::npos;

    if (!hasValue) {
      if (name == "b") return ++bold, true;
      if (name == "/b") return bold = std::max(0, bold - 1), true;
      if (name == "i") return ++italic, true;
      if (name == "/i") return italic = std::max(0, italic - 1), true;
      if (name == "br" || name == "br/" || name == "br /") return Push(U'\n'), true;
      if (name == "/color") {
        if (colors.size() > 1) colors.pop_back();
        return true;
      }
      if (name == "/size") {
        if (sizes.size() > 1) sizes.pop_back();
        return true;
      }
      if (name == "/link") {
        if (!links.empty()) links.pop_back();
        return true;
      }
      return false;
    }
    if (name == "color") {
      UiColor32 c;
      Color parsed;
      std::string text(value);
      if (!text.empty() && text[0] == '#' && Color::FromHex(text.c_str(), parsed)) {
        c = UiColor32::From(parsed);
      } else if (!NamedColor(Lower(text), c)) {
        return false;
      }
      colors.push_back(c);
      return true;
    }
    if (name == "size") {
      float n = 0;
      const int current = sizes.back();
      int size = 0;
      if (!value.empty() && value.back() == '%') {
        if (!ParseNumber(value.substr(0, value.size() - 1), n)) return false;
        size = static_cast<int>(std::lround(current * n / 100));
      } else if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        if (!ParseNumber(value.substr(1), n)) return false;
        size = static_cast<int>(std::lround(current + (value.front() == '+' ? n : -n)));
      } else {
        if (!ParseNumber(value, n)) return false;
        size = static_cast<int>(std::lround(n));
      }
      sizes.push_back(std::clamp(size, FontLibrary::kMinSize, FontLibrary::kMaxSize));
      return true;
    }
    if (name == "link") {
      result.links.emplace_back(value);
      links.push_back(static_cast<int>(result.links.size()) - 1);
      return true;
    }
    return false;
  }
};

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
  Font& Get(int size, bool bold) {
    if (!last || size != lastSize || bold != lastBold) {
      last = &FontLibrary::Get().Get(face, size, bold);
      lastSize = size;
      lastBold = bold;
    }
    return *last;
  }
};

struct Measured {
  std::vector<TextLayout::Line> lines;
  std::vector<float> advances;
  std::vector<int> sizes;
  float width = 0, height = 0;
};

Measured Measure(const RichText& text, float maxWidth, int baseSize, float scale, const TextLayoutSettings& s) {
  FontCache fonts{s.face};
  Measured m;
  const size_t n = text.chars.size();
  m.advances.resize(n);
  m.sizes.resize(n);
  auto scaled = [scale](int size) {
    return std::clamp(static_cast<int>(std::lround(size * scale)), FontLibrary::kMinSize, FontLibrary::kMaxSize);
  };
  for (size_t i = 0; i < n; ++i) {
    const RichChar& c = text.chars[i];
    m.sizes[i] = scaled(c.size);
    m.advances[i] = c.cp == U'\n' ? 0.0f : static_cast<float>(fonts.Get(m.sizes[i], c.bold).Metrics(c.cp).advance);
  }

  auto emit = [&](int first, int end) {
    TextLayout::Line line;
    line.first = first;
    line.end = end;
    float x = 0, width = 0;
    int ascent = 0, skip = 0;
    for (int i = first; i < end; ++i) {
      const RichChar& c = text.chars[i];
      x += m.advances[i];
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
    if (i > lineStart && CanBreakBefore(text.chars[i - 1].cp, cp)) lastBreak = i;
    if (s.wrap && !IsSpace(cp) && i > lineStart && x + m.advances[i] > maxWidth + 0.01f) {
      int end = lastBreak > lineStart ? lastBreak : i;
      emit(lineStart, end);
      lineStart = end;
      x = 0;
      lastBreak = -1;
      i = end;
      continue;
    }
    x += m.advances[i];
    ++i;
  }
  emit(lineStart, static_cast<int>(n));
  return m;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    char32_t cp = length == 1 ? b : b & (0x7F >> length);
    bool ok = true;
    for (int k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += length;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

RichText RichText::Parse(std::string_view text, const Style& base, bool richText) {
  RichText result;
  Parser parser{base, result, {UiColor32{}}, {std::clamp(base.size, FontLibrary::kMinSize, FontLibrary::kMaxSize)}};
  const std::u32string cps = DecodeUtf8(text);
  result.chars.reserve(cps.size());
  for (size_t i = 0; i < cps.size(); ++i) {
    if (richText && cps[i] == U'<') {
      size_t close = i + 1;
      while (close < cps.size() && close - i <= kMaxTagLength && cps[close] != U'>' && cps[close] != U'<') ++close;
      if (close < cps.size() && cps[close] == U'>' && close > i + 1) {
        std::string tag;
        for (size_t k = i + 1; k < close; ++k) AppendUtf8(tag, cps[k]);
        if (parser.Apply(tag)) {
          i = close;
          continue;
        }
      }
    }
    parser.Push(cps[i]);
  }
  return result;
}

std::string RichText::PlainText() const {
  std::string out;
  for (const RichChar& c : chars) AppendUtf8(out, c.cp);
  return out;
}

TextLayout TextLayout::Build(const RichText& text, const UiArea& area, int baseSize, const TextLayoutSettings& s) {
  baseSize = std::clamp(baseSize, FontLibrary::kMinSize, FontLibrary::kMaxSize);
  float scale = 1;
  Measured m = Measure(text, area.width, baseSize, 1, s);
  const bool overflows = m.height > area.height + 0.01f || (!s.wrap && m.width > area.width + 0.01f);
  if (s.bestFit && overflows && baseSize > s.minSize) {
    // The largest base size from minSize up that fits; minSize when none does.
    int lo = std::max(FontLibrary::kMinSize, s.minSize), hi = baseSize - 1;
    int best = lo;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      Measured trial = Measure(text, area.width, baseSize, static_cast<float>(mid) / baseSize, s);
      if (trial.height <= area.height + 0.01f && (s.wrap || trial.width <= area.width + 0.01f)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    scale = static_cast<float>(best) / baseSize;
    m = Measure(text, area.width, baseSize, scale, s);
  }

  TextLayout layout;
  layout.scale = scale;
  layout.fontSize = static_cast<int>(std::lround(baseSize * scale));
  layout.width = m.width;
  layout.height = m.height;
  layout.chars.resize(text.chars.size());

  float top = area.y + area.height;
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
  return layout;
}

int TextLayout::LinkAt(Vec2 local) const {
  for (const LinkBox& b : linkBoxes) {
    if (b.box.Contains(local)) return b.link;
  }
  return -1;
}

}  // namespace sw
