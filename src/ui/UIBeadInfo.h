// The record a running bead posts on "UI_BEAD_CD_UPDATE" for the battle HUD's countdown.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "tables/GTableEnums.h"

namespace sw {

struct UIBeadInfo {
  GTable::BeadID ID = GTable::BeadID::None;
  float CDCurrent = 0;  // seconds already elapsed
  float CD = 0;         // seconds the bead lasts
};
// How the record reads in the trace ("ID" as the bead's number); absent fields keep their defaults.
void to_json(nlohmann::json& j, const UIBeadInfo& info);
void from_json(const nlohmann::json& j, UIBeadInfo& info);

}  // namespace sw
