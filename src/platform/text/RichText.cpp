/*
 * Turns marked-up UTF-8 into a flat list of characters, each carrying its own resolved style.
 * Parse decodes the text to code points, tries each '<' as the start of a tag and hands the tag's
 * text to Parser::Apply, which changes the current style; other characters go through Push, which
 * stamps that style on them. Colours, sizes and links are stacks, while bold and italic are depth
 * counters. The UTF-8 helpers also serve to rebuild tag text and plain text.
 */
#include "platform/text/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sw {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr size_t kMaxTagLength = 256;

// Changes ASCII letters only, whatever the locale, so the bytes of multi-byte characters pass
// through intact.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view Unquote(std::string_view v) {
  // The length test keeps a single quote character from matching itself as both ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// Matches lower-case names only; the caller lowers the text first. `out` is untouched when nothing
// matches.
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
  // The whole text must be a number, so "12px" fails. from_chars also reads "inf" and "nan", which
  // the last test rejects.
  return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// Holds the style state of one parse. The colour and size stacks start with a base entry that
// closing tags do not pop, so Push can always read their tops.
struct Parser {
  const RichText::Style& base;
  RichText& result;
  // Tag stacks, borrowed from a per-thread scratch so parsing allocates nothing once warm.
  std::vector<UiColor32>& colors;
  std::vector<int>& sizes;
  std::vector<int>& links;
  size_t linkCount = 0;  // links of `result` set so far; the rest is reused storage
  int bold = 0, italic = 0;

  void Push(char32_t cp) {
    RichChar c;
    c.cp = cp;
    c.color = colors.back();
    c.size = sizes.back();
    // Tags can only add to the base style: in text that is bold by default, </b> does not turn
    // bold off.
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
    // Quotes come off after the leading spaces, so a quoted value keeps the spaces inside its
    // quotes.
    value = Unquote(value);
    const bool hasValue = tag.find('=') != std::string_view::npos;

    if (!hasValue) {
      if (name == "b") return ++bold, true;
      // Stops at zero, so a stray closing tag is swallowed without cancelling a later opening one.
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
        // Only the stack entry goes; the id stays in the result because characters already refer
        // to it by index.
        if (!links.empty()) links.pop_back();
        return true;
      }
      return false;
    }
    if (name == "color") {
      UiColor32 c;
      Color parsed;
      std::string text(value);
      // A '#' value that does not parse falls through to the names, matches none and leaves the
      // tag as text.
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
        // Relative sizes build on the innermost open size: at 40, "150%" gives 60 and a nested
        // "+8" then gives 68.
        size = static_cast<int>(std::lround(current * n / 100));
      } else if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        // The sign is cut off and applied by hand, as from_chars does not accept a leading '+'.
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
      // Overwrites strings left from an earlier parse into the same result before adding new ones,
      // which reuses their storage. Each link tag gets its own entry, even when an id repeats.
      if (linkCount < result.links.size()) {
        result.links[linkCount].assign(value);
      } else {
        result.links.emplace_back(value);
      }
      links.push_back(static_cast<int>(linkCount++));
      return true;
    }
    return false;
  }
};

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  DecodeUtf8(text, out);
  return out;
}

void DecodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    // The leading bits of the first byte give the sequence length; 0 marks a byte that cannot
    // start one, such as a stray continuation byte.
    int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Keeps the payload bits of the first byte; each further byte adds six. E2 82 AC starts as 2,
    // becomes 0x82 and ends as 0x20AC, the euro sign.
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
    // Also refuses overlong forms, surrogates and values past the Unicode range. Only one byte is
    // skipped after an error, so C0 80 yields two replacement characters and a valid character
    // right after a broken one is still found.
    if (!ok || cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += length;
  }
}

// Expects a valid code point, as DecodeUtf8 produces; no check is made here.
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
  Parse(text, base, richText, result);
  return result;
}

void RichText::Parse(std::string_view text, const Style& base, bool richText, RichText& result) {
  struct Scratch {
    std::u32string cps;
    std::string tag;
    std::vector<UiColor32> colors;
    std::vector<int> sizes, links;
  };
  // Kept per thread, so its buffers retain their capacity from one parse to the next; everything
  // in it is reset before use.
  thread_local Scratch scratch;
  scratch.colors.assign(1, UiColor32{});
  scratch.sizes.assign(1, std::clamp(base.size, FontLibrary::kMinSize, FontLibrary::kMaxSize));
  scratch.links.clear();
  result.chars.clear();
  Parser parser{base, result, scratch.colors, scratch.sizes, scratch.links};
  std::u32string& cps = scratch.cps;
  DecodeUtf8(text, cps);
  result.chars.reserve(cps.size());
  for (size_t i = 0; i < cps.size(); ++i) {
    if (richText && cps[i] == U'<') {
      size_t close = i + 1;
      while (close < cps.size() && close - i <= kMaxTagLength && cps[close] != U'>' && cps[close] != U'<') ++close;
      // The tag must end in '>' with 1 to 256 code points inside. The scan also stops at another
      // '<', so in "<x<b>" the first two characters are text and <b> still applies.
      if (close < cps.size() && cps[close] == U'>' && close > i + 1) {
        std::string& tag = scratch.tag;
        tag.clear();
        for (size_t k = i + 1; k < close; ++k) AppendUtf8(tag, cps[k]);
        if (parser.Apply(tag)) {
          i = close;
          continue;
        }
      }
    }
    // Reached by a refused '<' too: it becomes text and scanning goes on with the very next
    // character.
    parser.Push(cps[i]);
  }
  // Drops ids left over from a longer earlier parse into the same result.
  result.links.resize(parser.linkCount);
}

std::string RichText::PlainText() const {
  std::string out;
  for (const RichChar& c : chars) AppendUtf8(out, c.cp);
  return out;
}

}  // namespace sw
