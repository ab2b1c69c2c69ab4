// The record a running bead posts on "UI_BEAD_CD_UPDATE" for the battle HUD's countdown.
#pragma once

#include "tables/GTableEnums.h"

namespace sw {

struct UIBeadInfo {
  GTable::BeadID ID = GTable::BeadID::None;
  float CDCurrent = 0;  // seconds already elapsed
  float CD = 0;         // seconds the bead lasts
};

}  // namespace sw
