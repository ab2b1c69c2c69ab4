/*
 * Ties the life and enhancement panels together: both open and close with the role, and both get
 * the same callback at start, so a use of either one updates the pair.
 */
#include "hub/BuildLifeEnhanced.h"

#include "platform/core/Reflect.h"
#include "ui/UIEnhanced.h"
#include "ui/UILife.h"

SW_REGISTER_COMPONENT(BuildLifeEnhanced);

void BuildLifeEnhanced::Reflect(sw::TypeBuilder<BuildLifeEnhanced>& t) {
  t.Field("_uiLife", &BuildLifeEnhanced::_uiLife).Field("_uiEnhanced", &BuildLifeEnhanced::_uiEnhanced);
}

void BuildLifeEnhanced::OnStart() {
  if (UILife* panel = _uiLife.Get()) panel->ActionUse = [this] { DoUse(); };
  if (UIEnhanced* panel = _uiEnhanced.Get()) panel->ActionUse = [this] { DoUse(); };
}

void BuildLifeEnhanced::DoUse() {
  // Nothing passed here says which panel was used, so both get the same call, the used one
  // included.
  if (UILife* panel = _uiLife.Get()) panel->UpdateForUse();
  if (UIEnhanced* panel = _uiEnhanced.Get()) panel->UpdateForUse();
}

void BuildLifeEnhanced::DoRoleIn() {
  PlayOpenSound();
  if (UILife* panel = _uiLife.Get()) panel->PlayShow();
  if (UIEnhanced* panel = _uiEnhanced.Get()) panel->PlayShow();
}

void BuildLifeEnhanced::DoRoleOut() {
  if (UILife* panel = _uiLife.Get()) panel->PlayHide();
  if (UIEnhanced* panel = _uiEnhanced.Get()) panel->PlayHide();
}
