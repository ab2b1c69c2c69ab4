/*
 * Scans SVG text once from '<' to '<', skipping comments, CDATA and declarations, and keeps a
 * stack of the open elements with their positions. A closing tag must match the top of the stack,
 * and whatever remains at the end was not closed. The scan stops at the first problem, whose
 * offset is turned into a line number by counting newlines. Attributes and text content are not
 * judged.
 */
#include "SvgMarkup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace atlaspack {
namespace {

// Drawn as nothing by the rasteriser, so a sprite using them would quietly lose parts.
constexpr std::array<std::string_view, 12> kUnsupported = {
    "text", "tspan", "use", "image", "filter", "mask", "clipPath", "pattern",
    "symbol", "marker", "foreignObject", "style"};

int LineAt(std::string_view text, size_t pos) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

std::string At(std::string_view text, size_t pos, const std::string& what) {
  return "line " + std::to_string(LineAt(text, pos)) + ": " + what;
}

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '-' || c == '_' || c == '.';
}

}  // namespace

std::string CheckSvgMarkup(std::string_view text) {
  struct Open {
    std::string name;
    size_t pos;
  };
  std::vector<Open> open;
  bool sawRoot = false;
  size_t i = 0;
  while ((i = text.find('<', i)) != std::string_view::npos) {
    size_t start = i;
    // Comments and CDATA are tested before the general "<!" case, which would match them too and
    // stop at the first '>', although both may hold that character in their content.
    if (text.substr(i, 4) == "<!--") {
      size_t end = text.find("-->", i + 4);
      if (end == std::string_view::npos) return At(text, start, "comment is not closed");
      i = end + 3;
      continue;
    }
    if (text.substr(i, 9) == "<![CDATA[") {
      size_t end = text.find("]]>", i + 9);
      if (end == std::string_view::npos) return At(text, start, "CDATA section is not closed");
      i = end + 3;
      continue;
    }
    if (text.substr(i, 2) == "<?" || text.substr(i, 2) == "<!") {
      size_t end = text.find('>', i);
      if (end == std::string_view::npos) return At(text, start, "declaration is not closed");
      i = end + 1;
      continue;
    }
    bool closing = text.substr(i, 2) == "</";
    size_t nameStart = i + (closing ? 2 : 1);
    size_t nameEnd = nameStart;
    while (nameEnd < text.size() && IsNameChar(text[nameEnd])) ++nameEnd;
    std::string name(text.substr(nameStart, nameEnd - nameStart));
    if (name.empty()) return At(text, start, "a '<' that starts no tag");

    // The tag ends at the first '>' outside a quoted attribute value.
    size_t j = nameEnd;
    char quote = 0;
    // A '>' inside quotes, as in d="a>b", belongs to the value. An unquoted '<' also stops the
    // loop, so a tag missing its '>' is reported where it starts instead of swallowing the next
    // one.
    for (; j < text.size(); ++j) {
      char c = text[j];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>' || c == '<') {
        break;
      }
    }
    if (j >= text.size() || text[j] != '>') return At(text, start, "tag <" + name + "> is not closed");
    // The character before '>' is enough here: j is past a non-empty name, so j - 1 stays inside
    // the tag.
    bool selfClosing = !closing && text[j - 1] == '/';
    i = j + 1;

    if (closing) {
      if (open.empty()) return At(text, start, "</" + name + "> closes nothing");
      if (open.back().name != name) {
        return At(text, start, "</" + name + "> closes <" + open.back().name + "> opened on line " +
                                   std::to_string(LineAt(text, open.back().pos)));
      }
      open.pop_back();
      continue;
    }
    // An empty stack means this element sits at the top level: the first must be svg, and a second
    // one is an error even when the first closed itself.
    if (open.empty()) {
      if (sawRoot) return At(text, start, "<" + name + "> after the root element");
      if (name != "svg") return At(text, start, "the root element is <" + name + ">, expected <svg>");
      sawRoot = true;
    }
    if (std::find(kUnsupported.begin(), kUnsupported.end(), name) != kUnsupported.end()) {
      return At(text, start, "<" + name + "> is not supported by the rasteriser (use shapes and paths)");
    }
    if (!selfClosing) open.push_back({name, start});
  }
  if (!open.empty()) {
    return At(text, open.back().pos, "<" + open.back().name + "> is never closed");
  }
  if (!sawRoot) return "no <svg> element";
  return "";
}

}  // namespace atlaspack
