/*
 * Runs one language row: Init sets its label and click, and UpdateSelect disables the button of
 * the selected language.
 */
#include "ui/UITestLanItem.h"

#include "platform/core/Reflect.h"
#include "ui/ZKButton.h"
#include "ui/ZKText.h"

SW_REGISTER_COMPONENT(UITestLanItem);

void UITestLanItem::Reflect(sw::TypeBuilder<UITestLanItem>& t) {
  t.Field("_btn", &UITestLanItem::_btn).Field("_text", &UITestLanItem::_text);
}

void UITestLanItem::Init(sw::SystemLanguage language) {
  Language = language;
  if (ZKText* text = _text.Get()) text->SetText(sw::Device::LanguageName(language));
  if (ZKButton* button = _btn.Get()) {
    button->ActionClick = [this] {
      // Read at click time, so the owner may set the callback after Init, as UITest does.
      if (ActionClick) ActionClick(this);
    };
  }
}

void UITestLanItem::UpdateSelect(sw::SystemLanguage selected) {
  if (ZKButton* button = _btn.Get()) button->SetInteractable(Language != selected);
}

// The button's state is the only record of selection, so a row without a button never counts as
// selected.
bool UITestLanItem::IsSelected() const {
  const ZKButton* button = _btn.Get();
  return button && !button->Interactable();
}
