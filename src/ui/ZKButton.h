#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "tables/GTableEnums.h"

namespace sw {
class UiButton;
class UiRect;
}  // namespace sw

// The game's button over the engine button on the same object: a click plays its sound through
// the player's sound setting, then runs the one click action.
//
//   closeButton->ActionClick = [this] { Close(); };
class ZKButton : public sw::Component {
 public:
  // None is silent.
  GTable::AudioID _audioClick = GTable::AudioID::None;
  // The engine button; the one on this object when unset.
  sw::Ref<sw::UiButton> _button;
  // A single slot: assigning replaces the previous action.
  std::function<void()> ActionClick;

  static void Reflect(sw::TypeBuilder<ZKButton>& t);

  // The rectangle of this object, looked up once.
  sw::UiRect* Rect();
  bool Interactable() const;
  void SetInteractable(bool value);
  void SetShow(bool show);
  void SetAnchoredPosition(float x, float y);

  // What a click does: the sound, then the action.
  void OnButtonClick();

 protected:
  void OnEnable() override;

 private:
  sw::UiButton* Button() const;

  sw::UiRect* _rectTransform = nullptr;
  bool _listening = false;
};
