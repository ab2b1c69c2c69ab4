/*
 * Looks for the hub on every call, so effects change clocks once one exists.
 */
#include "fx/FxGameClock.h"

#include "platform/scene/Engine.h"
#include "userdata/GUserData.h"

namespace sw::fx {

float GameDelta(const Component& owner) {
  if (GUserData* hub = GUserData::Existing()) return hub->DTime().TimeDelta();
  return owner.GetEngine().GetClock().deltaTime;
}

}  // namespace sw::fx
