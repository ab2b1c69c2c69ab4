/*
 * Turns the role's entry into the open sound and a shown weapon panel, and its exit into a hidden
 * one, skipping an unset panel.
 */
#include "hub/BuildWeapon.h"

#include "platform/core/Reflect.h"
#include "ui/UIWeapon.h"

SW_REGISTER_COMPONENT(BuildWeapon);

void BuildWeapon::Reflect(sw::TypeBuilder<BuildWeapon>& t) { t.Field("_uiWeapon", &BuildWeapon::_uiWeapon); }

void BuildWeapon::DoRoleIn() {
  PlayOpenSound();
  if (UIWeapon* panel = _uiWeapon.Get()) panel->PlayShow();
}

void BuildWeapon::DoRoleOut() {
  if (UIWeapon* panel = _uiWeapon.Get()) panel->PlayHide();
}
