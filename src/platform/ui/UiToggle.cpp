/*
 * Keeps a toggle's flag, its graphic and its group in step. Changes by click or setter go through
 * Set, which asks the group's rule, stores the flag, lets the group turn the others off and then
 * tells the listeners. The group holds raw pointers to its toggles, added on enable and taken out
 * on disable.
 */
#include "platform/ui/UiToggle.h"

#include <algorithm>

#include "platform/core/Reflect.h"

namespace sw {

void UiToggle::OnCreate() { ShowGraphic(); }

void UiToggle::OnEnable() {
  UiSelectable::OnEnable();
  if (UiToggleGroup* g = group.Get()) g->Register(this);
}

void UiToggle::OnDisable() {
  UiSelectable::OnDisable();
  if (UiToggleGroup* g = group.Get()) g->Unregister(this);
}

void UiToggle::SetGroup(UiToggleGroup* newGroup) {
  if (UiToggleGroup* old = group.Get()) old->Unregister(this);
  group = Ref<UiToggleGroup>(newGroup);
  if (newGroup && IsActiveAndEnabled()) {
    newGroup->Register(this);
    // A toggle that joins while on wins: the ones already on in the new group go off.
    if (isOn_) newGroup->NotifyOn(this);
  }
}

void UiToggle::SetIsOn(bool on) { Set(on, true); }
void UiToggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void UiToggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  UiToggleGroup* g = group.Get();
  if (g && !on && !g->allowSwitchOff && IsActiveAndEnabled()) {
    // The group needs one toggle on: this one stays unless another is on.
    auto active = g->ActiveToggles();
    if (active.size() == 1 && active[0] == this) return;
  }
  // The flag and the group are settled before the listeners run, so they see the final state.
  isOn_ = on;
  if (g && on && IsActiveAndEnabled()) g->NotifyOn(this);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void UiToggle::ShowGraphic() {
  if (UiGraphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void UiToggle::OnClick(const UiPointer&) {
  if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

std::vector<UiToggle*> UiToggleGroup::ActiveToggles() const {
  std::vector<UiToggle*> on;
  for (UiToggle* t : toggles_) {
    if (t->IsOn()) on.push_back(t);
  }
  return on;
}

void UiToggleGroup::SetAllTogglesOff() {
  bool old = allowSwitchOff;
  // Lifted for the loop, or Set would refuse to turn off the last toggle that is on.
  allowSwitchOff = true;
  for (UiToggle* t : std::vector<UiToggle*>(toggles_)) t->SetIsOn(false);
  allowSwitchOff = old;
}

void UiToggleGroup::OnStart() {
  if (!allowSwitchOff && !toggles_.empty() && !AnyTogglesOn()) toggles_.front()->SetIsOn(true);
}

void UiToggleGroup::Register(UiToggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void UiToggleGroup::Unregister(UiToggle* toggle) { std::erase(toggles_, toggle); }

void UiToggleGroup::NotifyOn(UiToggle* toggle) {
  // Walks a copy, since a listener may register or unregister toggles. The flag is written
  // directly, so the toggles turned off report it even when the new one was set without notify.
  for (UiToggle* t : std::vector<UiToggle*>(toggles_)) {
    if (t != toggle && t->IsOn()) {
      t->isOn_ = false;
      t->ShowGraphic();
      t->onValueChanged.Invoke(false);
    }
  }
}

void UiToggle::Reflect(TypeBuilder<UiToggle>& t) {
  UiSelectable::Reflect(t);
  t.Field("isOn", &UiToggle::isOn_).Field("graphic", &UiToggle::graphic).Field("group", &UiToggle::group);
}

SW_REGISTER_COMPONENT(UiToggle);

void UiToggleGroup::Reflect(TypeBuilder<UiToggleGroup>& t) {
  t.Field("allowSwitchOff", &UiToggleGroup::allowSwitchOff);
}

SW_REGISTER_COMPONENT(UiToggleGroup);

}  // namespace sw
