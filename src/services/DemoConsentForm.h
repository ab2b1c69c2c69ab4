#pragma once
#include <functional>

#include "platform/scene/Component.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace sw {

// The demo provider's consent form: may ads be shown? The answer is passed on once and the form
// goes away.
class DemoConsentForm : public Component {
 public:
  Ref<UiText> title;
  Ref<UiText> body;
  Ref<UiButton> acceptButton;
  Ref<UiText> acceptLabel;
  Ref<UiButton> declineButton;
  Ref<UiText> declineLabel;
  static void Reflect(TypeBuilder<DemoConsentForm>& t);

  static constexpr const char* kTemplate = "Services/ConsentForm";

  void Ask(std::function<void(bool allowed)> onAnswer);
  void Answer(bool allowed);

 protected:
  void OnStart() override;

 private:
  std::function<void(bool)> _onAnswer;
  bool _answered = false;
};

}  // namespace sw
