/*
 * Keeps the pressed flag and colours the target graphic from the current state. Pointer events and
 * SetInteractable change the flags and call ApplyTint, which derives the state afresh, with
 * disabled winning over pressed.
 */
#include "platform/ui/UiSelectable.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiCanvasGroup.h"

namespace sw {

void UiSelectable::SetInteractable(bool value) {
  interactable_ = value;
  // Ends a press under way, so switching back on does not show it as pressed.
  if (!value) pressed_ = false;
  ApplyTint();
}

bool UiSelectable::IsInteractable() const { return interactable_ && UiCanvasGroup::AllowsInteraction(Object()); }

UiSelectable::State UiSelectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  return pressed_ ? State::Pressed : State::Normal;
}

UiGraphic* UiSelectable::TargetGraphic() const {
  if (UiGraphic* g = targetGraphic.Get()) return g;
  return Object().GetComponent<UiGraphic>();
}

void UiSelectable::OnPointerDown(const UiPointer&) {
  pressed_ = true;
  ApplyTint();
}

void UiSelectable::OnPointerUp(const UiPointer&) {
  pressed_ = false;
  ApplyTint();
}

void UiSelectable::OnDisable() {
  pressed_ = false;
  // White rather than disabledColor, which is for controls that are enabled but not interactable.
  if (UiGraphic* g = TargetGraphic()) g->SetTint(Color::White());
}

void UiSelectable::ApplyTint() {
  UiGraphic* g = TargetGraphic();
  if (!g) return;
  switch (CurrentState()) {
    case State::Normal: g->SetTint(normalColor); break;
    case State::Pressed: g->SetTint(pressedColor); break;
    case State::Disabled: g->SetTint(disabledColor); break;
  }
}

}  // namespace sw
