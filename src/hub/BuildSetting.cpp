/*
 * Shows the settings panel while the role stands in the trigger; with no panel set, entry still
 * plays the sound and exit does nothing.
 */
#include "hub/BuildSetting.h"

#include "platform/core/Reflect.h"
#include "ui/UISetting.h"

SW_REGISTER_COMPONENT(BuildSetting);

void BuildSetting::Reflect(sw::TypeBuilder<BuildSetting>& t) { t.Field("_uiSetting", &BuildSetting::_uiSetting); }

void BuildSetting::DoRoleIn() {
  PlayOpenSound();
  if (UISetting* panel = _uiSetting.Get()) panel->PlayShow();
}

void BuildSetting::DoRoleOut() {
  if (UISetting* panel = _uiSetting.Get()) panel->PlayHide();
}
