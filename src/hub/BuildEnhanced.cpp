/*
 * Passes a role's entry and exit on to the enhancement panel as show and hide; without a panel,
 * both do nothing.
 */
#include "hub/BuildEnhanced.h"

#include "platform/core/Reflect.h"
#include "ui/UIEnhanced.h"

SW_REGISTER_COMPONENT(BuildEnhanced);

void BuildEnhanced::Reflect(sw::TypeBuilder<BuildEnhanced>& t) { t.Field("_uiEnhanced", &BuildEnhanced::_uiEnhanced); }

void BuildEnhanced::DoRoleIn() {
  if (UIEnhanced* panel = _uiEnhanced.Get()) panel->PlayShow();
}

void BuildEnhanced::DoRoleOut() {
  if (UIEnhanced* panel = _uiEnhanced.Get()) panel->PlayHide();
}
