#pragma once
#include <string>
#include <string_view>

namespace atlaspack {

// Checks what the SVG rasteriser silently forgives: unbalanced or unclosed tags, a missing
// <svg> root and elements it cannot draw. Returns "" when fine, else "line N: what is wrong".
std::string CheckSvgMarkup(std::string_view text);

}  // namespace atlaspack
