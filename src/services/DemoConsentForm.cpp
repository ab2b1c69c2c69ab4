#include "services/DemoConsentForm.h"

#include "platform/scene/Engine.h"
#include "services/DemoAdText.h"

namespace sw {

void DemoConsentForm::Ask(std::function<void(bool allowed)> onAnswer) {
  _onAnswer = std::move(onAnswer);
  if (UiText* t = title.Get()) t->SetText(DemoAdText("ads_consent_title"));
  if (UiText* b = body.Get()) b->SetText(DemoAdText("ads_consent_body"));
  if (UiText* a = acceptLabel.Get()) a->SetText(DemoAdText("ads_consent_accept"));
  if (UiText* d = declineLabel.Get()) d->SetText(DemoAdText("ads_consent_decline"));
}

void DemoConsentForm::OnStart() {
  if (UiButton* a = acceptButton.Get()) a->onClick.AddListener([this] { Answer(true); });
  if (UiButton* d = declineButton.Get()) d->onClick.AddListener([this] { Answer(false); });
}

void DemoConsentForm::Answer(bool allowed) {
  if (_answered) return;
  _answered = true;
  if (auto answer = std::move(_onAnswer)) answer(allowed);
  GetEngine().Destroy(&Object());
}

SW_REGISTER_COMPONENT(DemoConsentForm);

}  // namespace sw
