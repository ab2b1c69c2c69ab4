#pragma once
#include <functional>

#include "platform/scene/Component.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace sw {

// The full-screen sponsor card the demo ad provider shows for an interstitial or a rewarded ad.
// A countdown runs on the engine clock. A rewarded card grants its reward only when the countdown
// completes and can be closed at any time (closing early forfeits it); an interstitial card can
// be closed once its countdown is over.
class DemoAdCard : public Component {
 public:
  Ref<UiText> title;
  Ref<UiText> body;
  Ref<UiText> countdown;
  Ref<UiButton> closeButton;
  Ref<UiText> closeLabel;
  static void Reflect(TypeBuilder<DemoAdCard>& t);

  static constexpr const char* kTemplate = "Services/SponsorCard";

  // `onComplete` runs once when the countdown reaches zero; `onClose` once when the card closes.
  void Begin(bool rewarded, float seconds, std::function<void()> onComplete, std::function<void()> onClose);
  // What the close button does; ignored while an interstitial's countdown runs.
  void Close();

  bool Rewarded() const { return _rewarded; }
  bool Completed() const { return _completed; }
  float Remaining() const { return _remaining; }
  bool CanClose() const { return _rewarded || _completed; }

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  void Refresh();

  bool _rewarded = false;
  bool _completed = false;
  bool _closed = false;
  float _remaining = 0;
  int _shownSeconds = -1;
  std::function<void()> _onComplete;
  std::function<void()> _onClose;
};

}  // namespace sw
