#include "ui/ZKButton.h"

#include "platform/core/Reflect.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(ZKButton);

void ZKButton::Reflect(sw::TypeBuilder<ZKButton>& t) {
  t.Field("_audioClick", &ZKButton::_audioClick).Field("_button", &ZKButton::_button);
}

sw::UiButton* ZKButton::Button() const {
  if (sw::UiButton* b = _button.Get()) return b;
  return Object().GetComponent<sw::UiButton>();
}

void ZKButton::OnEnable() {
  if (_listening) return;
  sw::UiButton* button = Button();
  if (!button) return;
  _listening = true;
  // The listener dies with the button; the button dies with this object or before it.
  const int selfId = InstanceId();
  button->onClick.AddListener([selfId] {
    if (auto* self = static_cast<ZKButton*>(sw::FindComponentInstance(selfId))) self->OnButtonClick();
  });
}

void ZKButton::OnButtonClick() {
  if (_audioClick != GTable::AudioID::None) {
    // Never makes the player data: a button clicked before it exists stays silent.
    if (GUserData* data = GUserData::Running(); data && data->IsInit()) data->DAudio().PlaySound(_audioClick);
  }
  if (ActionClick) {
    // Copied: the action may replace itself or destroy this button.
    auto action = ActionClick;
    action();
  }
}

sw::UiRect* ZKButton::Rect() {
  if (!_rectTransform) _rectTransform = Object().GetComponent<sw::UiRect>();
  return _rectTransform;
}

bool ZKButton::Interactable() const {
  sw::UiButton* button = Button();
  return button && button->Interactable();
}

void ZKButton::SetInteractable(bool value) {
  if (sw::UiButton* button = Button()) button->SetInteractable(value);
}

void ZKButton::SetShow(bool show) { Object().SetActive(show); }

void ZKButton::SetAnchoredPosition(float x, float y) {
  if (sw::UiRect* rect = Rect()) rect->SetAnchoredPosition({x, y});
}
