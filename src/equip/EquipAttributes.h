#pragma once

namespace sw {

// The battle attributes the equipment changes, as the role's movement and the combo bar read
// them now (their table defaults while nothing contributes, or before the player data is up).
struct EquipAttributes {
  float MoveDownSpeedAdd = 0;
  float ComboTimeSlow = 1;
  float SpeedUpPecent = 0;
};

EquipAttributes CurrentEquipAttributes();

}  // namespace sw
