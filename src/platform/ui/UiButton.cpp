/*
 * Turns pointer clicks and direct calls into onClick, provided the button is active, enabled and
 * interactable.
 */
#include "platform/ui/UiButton.h"

#include "platform/core/Reflect.h"

namespace sw {

void UiButton::OnClick(const UiPointer&) { Click(); }

void UiButton::Click() {
  if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void UiButton::Reflect(TypeBuilder<UiButton>& t) {
  UiSelectable::Reflect(t);
}

SW_REGISTER_COMPONENT(UiButton);

}  // namespace sw
