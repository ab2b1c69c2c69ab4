/*
 * Converts two small info structures to and from JSON objects, where a key missing on reading
 * takes the value of a default-constructed structure.
 */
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

void to_json(nlohmann::json& j, const UIBeadInfo& info) {
  j = {{"ID", static_cast<int>(info.ID)}, {"CDCurrent", info.CDCurrent}, {"CD", info.CD}};
}

void from_json(const nlohmann::json& j, UIBeadInfo& info) {
  const UIBeadInfo d;
  // The enum travels as a plain integer, and the number is not checked against the known IDs.
  info.ID = static_cast<GTable::BeadID>(j.value("ID", static_cast<int>(d.ID)));
  info.CDCurrent = j.value("CDCurrent", d.CDCurrent);
  info.CD = j.value("CD", d.CD);
}

}  // namespace sw
