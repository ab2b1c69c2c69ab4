/*
 * Passes the role's entry and exit on to the life panel, and does nothing when no panel is set.
 */
#include "hub/BuildLife.h"

#include "platform/core/Reflect.h"
#include "ui/UILife.h"

SW_REGISTER_COMPONENT(BuildLife);

void BuildLife::Reflect(sw::TypeBuilder<BuildLife>& t) { t.Field("_uiLife", &BuildLife::_uiLife); }

void BuildLife::DoRoleIn() {
  if (UILife* panel = _uiLife.Get()) panel->PlayShow();
}

void BuildLife::DoRoleOut() {
  if (UILife* panel = _uiLife.Get()) panel->PlayHide();
}
