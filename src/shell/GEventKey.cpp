#include "shell/GEventKey.h"

#include <nlohmann/json.hpp>

namespace sw {

void to_json(nlohmann::json& j, const UITopTextStyle1Info& info) {
  j = {{"Name", info.Name}, {"Describe", info.Describe}};
}

void from_json(const nlohmann::json& j, UITopTextStyle1Info& info) {
  const UITopTextStyle1Info d;
  info.Name = j.value("Name", d.Name);
  info.Describe = j.value("Describe", d.Describe);
}

}  // namespace sw
