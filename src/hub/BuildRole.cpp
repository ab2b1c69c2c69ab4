/*
 * Opens the role panel with a sound on entry and closes it on exit; with no panel set, only the
 * sound remains.
 */
#include "hub/BuildRole.h"

#include "platform/core/Reflect.h"
#include "ui/UIRole.h"

SW_REGISTER_COMPONENT(BuildRole);

void BuildRole::Reflect(sw::TypeBuilder<BuildRole>& t) { t.Field("_uiRole", &BuildRole::_uiRole); }

void BuildRole::DoRoleIn() {
  PlayOpenSound();
  if (UIRole* panel = _uiRole.Get()) panel->PlayShow();
}

void BuildRole::DoRoleOut() {
  if (UIRole* panel = _uiRole.Get()) panel->PlayHide();
}
