#include "platform/ui/UiButton.h"

namespace sw {

void UiButton::OnClick(const UiPointer&) { Click(); }

void UiButton::Click() {
  if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

SW_REGISTER_COMPONENT(UiButton);

}  // namespace sw
