/*
 * Runs the countdown of a sponsor card and reports its end and its closing through the callbacks
 * given to Begin. OnUpdate lowers the remaining time, and Refresh copies the state to the texts
 * and the close button. Begin must come before the first update, because a card with no time left
 * completes at once.
 */
#include "services/DemoAdCard.h"

#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "services/DemoAdText.h"
#include "shell/ZKString.h"

namespace sw {

void DemoAdCard::Begin(bool rewarded, float seconds, std::function<void()> onComplete,
                       std::function<void()> onClose) {
  _rewarded = rewarded;
  _remaining = std::max(seconds, 0.f);
  _completed = false;
  _closed = false;
  _onComplete = std::move(onComplete);
  _onClose = std::move(onClose);
  if (UiText* t = title.Get()) t->text = DemoAdText("ads_sponsor_title");
  if (UiText* b = body.Get()) b->text = DemoAdText(rewarded ? "ads_sponsor_body_reward" : "ads_sponsor_body");
  // No rounded-up time can equal -1, so the Refresh below does write the first text.
  _shownSeconds = -1;
  Refresh();
}

void DemoAdCard::OnStart() {
  if (UiButton* b = closeButton.Get()) b->onClick.AddListener([this] { Close(); });
}

void DemoAdCard::OnUpdate(float dt) {
  if (_closed || _completed) return;
  _remaining = std::max(0.f, _remaining - dt);
  if (_remaining <= 0) {
    _completed = true;
    if (auto done = std::move(_onComplete)) done();
  }
  Refresh();
}

void DemoAdCard::Close() {
  if (_closed || !CanClose()) return;
  _closed = true;
  // Dropped so that a card closed early can no longer grant its reward.
  _onComplete = nullptr;
  if (auto closed = std::move(_onClose)) closed();
  Engine::Get().Destroy(&Object());
}

void DemoAdCard::Refresh() {
  // Rounding up shows 5 for 4.2 seconds left and 1 for 0.3, so 0 is not reached while time
  // remains.
  const int seconds = static_cast<int>(std::ceil(_remaining));
  if (seconds == _shownSeconds && !_completed) return;
  _shownSeconds = seconds;
  if (UiText* c = countdown.Get()) {
    if (_completed) {
      c->text = DemoAdText(_rewarded ? "ads_reward_earned" : "ads_sponsor_thanks");
    } else {
      c->text = ZKString::Format(DemoAdText(_rewarded ? "ads_reward_in" : "ads_close_in"), seconds);
    }
  }
  if (UiButton* b = closeButton.Get()) b->SetInteractable(CanClose());
  if (UiText* l = closeLabel.Get()) l->text = DemoAdText("ads_close");
}

void DemoAdCard::Reflect(TypeBuilder<DemoAdCard>& t) {
  t.Field("title", &DemoAdCard::title)
      .Field("body", &DemoAdCard::body)
      .Field("countdown", &DemoAdCard::countdown)
      .Field("closeButton", &DemoAdCard::closeButton)
      .Field("closeLabel", &DemoAdCard::closeLabel);
}

SW_REGISTER_COMPONENT(DemoAdCard);

}  // namespace sw
