/*
 * Puts either plain text or the text of a language key into the UiText on the same object. A key
 * goes through ShowLanguage, which waits for USER_DATA_INIT while the player data is not ready and
 * then subscribes to LANGUAGE_CHANGE; both handlers lead back to it. The stored key and arguments
 * are what those handlers work from, so an empty key turns them into no-ops. The label is looked
 * up on each call, and the size queries give 0 without one.
 */
#include "ui/ZKText.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/ui/UiText.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(ZKText);

void ZKText::Reflect(sw::TypeBuilder<ZKText>& t) { t.Field("_languageKey", &ZKText::_languageKey); }

sw::UiText* ZKText::Text() const { return Object().GetComponent<sw::UiText>(); }

void ZKText::OnEnable() {
  if (_enabledOnce) return;
  _enabledOnce = true;
  if (!_languageKey.empty()) ShowLanguage();
}

void ZKText::SetText(std::string_view text) {
  // Cleared so that late player data or a language change cannot overwrite the plain text:
  // ShowLanguage returns at once on an empty key.
  _languageKey.clear();
  _languageArgs.clear();
  // Into the label's own storage: a text no longer than one shown before allocates nothing.
  if (sw::UiText* label = Text()) label->text.assign(text.data(), text.size());
}

void ZKText::SetTextLanguageList(std::string_view key, std::vector<ZKString::Arg> args) {
  _languageKey = std::string(key);
  _languageArgs = std::move(args);
  ShowLanguage();
}

void ZKText::ShowLanguage() {
  if (_languageKey.empty()) return;
  auto& bus = sw::GEventManager::Instance();
  GUserData* data = GUserData::Running();
  if (!data || !data->IsInit()) {
    // Several keys may be set before the data is ready; the flag keeps them to one subscription,
    // and the key stored when the event comes is the one shown.
    if (!_waitingInit) {
      _waitingInit = true;
      bus.AddAction(sw::GEventKey::USER_DATA_INIT, sw::ZKAction(this, &ZKText::OnDataInit));
    }
    return;
  }
  // Subscribed before the pattern is looked at, so a key without text in this language is tried
  // again on the next change.
  if (!_listeningLanguage) {
    _listeningLanguage = true;
    bus.AddAction(sw::GEventKey::LANGUAGE_CHANGE, sw::ZKAction(this, &ZKText::OnLanguageChange));
  }
  const std::string& pattern = data->DLanguage().Text(_languageKey);
  sw::UiText* label = Text();
  if (!label) return;
  if (pattern.empty()) {
    // A broken row shows its key rather than nothing.
    sw::Log::Warning("language key \"" + _languageKey + "\" has no text, shown on '" + Object().Name() + "'");
    label->text = _languageKey;
    return;
  }
  label->text = _languageArgs.empty() ? pattern : ZKString::FormatList(pattern, _languageArgs);
}

void ZKText::OnDataInit(const sw::ZKEventArg&) {
  // The subscription and its flag go before the retry, so ShowLanguage can wait again if the data
  // is still not ready.
  sw::GEventManager::Instance().DeleteAction(sw::GEventKey::USER_DATA_INIT, sw::ZKAction(this, &ZKText::OnDataInit));
  _waitingInit = false;
  ShowLanguage();
}

void ZKText::OnLanguageChange(const sw::ZKEventArg&) { ShowLanguage(); }

void ZKText::SetColor(sw::Color c) {
  if (sw::UiText* label = Text()) label->color = c;
}

void ZKText::SetFontSize(int size) {
  if (sw::UiText* label = Text()) label->fontSize = size;
}

void ZKText::ForceMeshUpdate() {
  if (sw::UiText* label = Text()) label->ForceMeshUpdate();
}

float ZKText::PreferredWidth() const {
  sw::UiText* label = Text();
  return label ? label->PreferredWidth() : 0;
}

float ZKText::PreferredHeight() const {
  sw::UiText* label = Text();
  return label ? label->PreferredHeight() : 0;
}

float ZKText::RenderWidth() const {
  sw::UiText* label = Text();
  return label ? label->RenderWidth() : 0;
}

float ZKText::RenderHeight() const {
  sw::UiText* label = Text();
  return label ? label->RenderHeight() : 0;
}

void ZKText::EnabelShow(bool show) { Object().SetActive(show); }
