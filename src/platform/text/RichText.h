#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Font.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace sw {

// One character of a parsed text with the style its tags gave it.
struct RichChar {
  char32_t cp = 0;
  UiColor32 color;  // white unless a colour tag says otherwise
  int size = 0;     // pixels
  bool bold = false;
  bool italic = false;
  int link = -1;  // index into RichText::links, -1 outside links
};

// Text with markup, split into styled characters. Tags:
//   <color=#rrggbb> <color=#rrggbbaa> <color=red> ... </color>
//   <size=40> <size=150%> <size=+8> ... </size>
//   <b> ... </b>   <i> ... </i>
//   <link="id"> ... </link>   (also <link=id>)
//   <br>           a line break
// Tags nest; a closing tag ends the innermost open one of its kind. Anything that is not a
// well-formed tag (an unknown name, a bad value, a lone '<') stays as text. Invalid UTF-8
// bytes become U+FFFD.
struct RichText {
  struct Style {
    int size = 36;
    bool bold = false;
    bool italic = false;
  };
  std::vector<RichChar> chars;
  std::vector<std::string> links;

  static RichText Parse(std::string_view text, const Style& base, bool richText = true);
  // The same into `out`, reusing its storage (for text that changes every frame).
  static void Parse(std::string_view text, const Style& base, bool richText, RichText& out);
  // The characters without markup, as UTF-8.
  std::string PlainText() const;
};

// UTF-8 <-> code points.
std::u32string DecodeUtf8(std::string_view text);
void DecodeUtf8(std::string_view text, std::u32string& out);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace sw
