#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPointerReceiver.h"

namespace sw {

// Base of the controls: the interactable switch and the tint of the target graphic for the
// normal, pressed and disabled states. A control under a canvas group that is not interactable
// is not interactable either, and takes no pointer events.
class UiSelectable : public UiPointerReceiver {
 public:
  enum class State { Normal, Pressed, Disabled };

  // The graphic tinted by state; the graphic on the same object when unset.
  Ref<UiGraphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    t.Field("interactable", &UiSelectable::interactable_)
        .Field("targetGraphic", &UiSelectable::targetGraphic)
        .Field("normalColor", &UiSelectable::normalColor)
        .Field("pressedColor", &UiSelectable::pressedColor)
        .Field("disabledColor", &UiSelectable::disabledColor);
  }

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Its own switch and every canvas group above it.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  State CurrentState() const;
  UiGraphic* TargetGraphic() const;

  bool AcceptsPointer() const override { return IsActiveAndEnabled() && IsInteractable(); }
  void OnPointerDown(const UiPointer& pointer) override;
  void OnPointerUp(const UiPointer& pointer) override;

 protected:
  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;
  // Tints follow canvas groups, which say nothing when they change.
  void OnLateUpdate(float) override { ApplyTint(); }
  void ApplyTint();

 private:
  bool interactable_ = true;  // "interactable" in content
  bool pressed_ = false;
};

}  // namespace sw
