/*
 * Converts the countdown record to and from JSON: the bead ID travels as its integer value, and a
 * key absent on reading takes a fresh record's default.
 */
#include "ui/UIBeadInfo.h"

#include <nlohmann/json.hpp>

namespace sw {

void to_json(nlohmann::json& j, const UIBeadInfo& info) {
  j = {{"ID", static_cast<int>(info.ID)}, {"CDCurrent", info.CDCurrent}, {"CD", info.CD}};
}

void from_json(const nlohmann::json& j, UIBeadInfo& info) {
  const UIBeadInfo d;
  info.ID = static_cast<GTable::BeadID>(j.value("ID", static_cast<int>(d.ID)));
  info.CDCurrent = j.value("CDCurrent", d.CDCurrent);
  info.CD = j.value("CD", d.CD);
}

}  // namespace sw
