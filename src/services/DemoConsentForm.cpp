/*
 * Fills in the consent form and passes on one answer. OnStart connects both buttons to Answer,
 * which hands the choice to the callback stored by Ask and then has the engine destroy the form.
 * References that resolve to nothing are skipped.
 */
#include "services/DemoConsentForm.h"

#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "services/DemoAdText.h"

namespace sw {

void DemoConsentForm::Ask(std::function<void(bool allowed)> onAnswer) {
  _onAnswer = std::move(onAnswer);
  if (UiText* t = title.Get()) t->text = DemoAdText("ads_consent_title");
  if (UiText* b = body.Get()) b->text = DemoAdText("ads_consent_body");
  if (UiText* a = acceptLabel.Get()) a->text = DemoAdText("ads_consent_accept");
  if (UiText* d = declineLabel.Get()) d->text = DemoAdText("ads_consent_decline");
}

void DemoConsentForm::OnStart() {
  if (UiButton* a = acceptButton.Get()) a->onClick.AddListener([this] { Answer(true); });
  if (UiButton* d = declineButton.Get()) d->onClick.AddListener([this] { Answer(false); });
}

void DemoConsentForm::Answer(bool allowed) {
  // The first answer stands: another click before the form is removed does nothing.
  if (_answered) return;
  _answered = true;
  // Without an earlier Ask there is no callback, and the form simply closes.
  if (auto answer = std::move(_onAnswer)) answer(allowed);
  Engine::Get().Destroy(&Object());
}

void DemoConsentForm::Reflect(TypeBuilder<DemoConsentForm>& t) {
  t.Field("title", &DemoConsentForm::title)
      .Field("body", &DemoConsentForm::body)
      .Field("acceptButton", &DemoConsentForm::acceptButton)
      .Field("acceptLabel", &DemoConsentForm::acceptLabel)
      .Field("declineButton", &DemoConsentForm::declineButton)
      .Field("declineLabel", &DemoConsentForm::declineLabel);
}

SW_REGISTER_COMPONENT(DemoConsentForm);

}  // namespace sw
