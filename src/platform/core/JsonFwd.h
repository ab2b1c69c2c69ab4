#pragma once
#include <nlohmann/json_fwd.hpp>

namespace sw {

// Headers that only name the JSON type include this; code that reads or builds JSON includes
// <nlohmann/json.hpp> in its .cpp.
using Json = nlohmann::json;

}  // namespace sw
