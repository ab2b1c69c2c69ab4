#pragma once
#include <string>
#include <string_view>

namespace sw {

// A text of the demo ad screens in the player's language (English when that language has none,
// the key itself when the table lacks it).
std::string DemoAdText(std::string_view key);

}  // namespace sw
