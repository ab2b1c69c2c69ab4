#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPointerReceiver.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

namespace sw::gallery {

// Counts the clicks of `button` into `label`.
class GalleryUiClickCounter : public Component {
 public:
  Ref<UiButton> button;
  Ref<UiText> label;
  static void Reflect(TypeBuilder<GalleryUiClickCounter>& t);

 protected:
  void OnStart() override;

 private:
  int clicks_ = 0;
};

// A click on `button` switches `target` between interactable and not.
class GalleryUiInteractableSwitch : public Component {
 public:
  Ref<UiButton> button;
  Ref<UiButton> target;
  Ref<UiText> label;
  static void Reflect(TypeBuilder<GalleryUiInteractableSwitch>& t);

 protected:
  void OnStart() override;
};

// Shows the slider's value, and which toggle of the group is on, in `label`.
class GalleryUiValueLabel : public Component {
 public:
  Ref<UiSlider> slider;
  Ref<UiToggleGroup> group;
  Ref<UiToggle> check;
  Ref<UiText> label;
  static void Reflect(TypeBuilder<GalleryUiValueLabel>& t);

 protected:
  void OnLateUpdate(float dt) override;
};

// Fills its object (a scroll view's content with a grid layout) with `count` rows made from
// `templatePath`, numbering the label of each, and sizes the content to hold them.
class GalleryUiListFiller : public Component {
 public:
  std::string templatePath;
  int count = 20;
  static void Reflect(TypeBuilder<GalleryUiListFiller>& t);

 protected:
  void OnStart() override;
};

// Drives the fill of `cover` from 1 to 0 every `period` seconds, like a skill cool-down, and
// the opacity of `group` up and down.
class GalleryUiCooldown : public Component {
 public:
  Ref<UiImage> cover;
  Ref<UiImage> bar;
  Ref<UiCanvasGroup> group;
  float period = 3;
  static void Reflect(TypeBuilder<GalleryUiCooldown>& t);

 protected:
  void OnUpdate(float dt) override;

 private:
  float time_ = 0;
};

// A drag pad: the knob follows the pointer within `radius` of the pad's centre while held,
// even when the pointer leaves the pad, and returns to the centre when it lifts.
class GalleryUiDragPad : public UiPointerReceiver {
 public:
  Ref<UiRect> knob;
  float radius = 100;
  static void Reflect(TypeBuilder<GalleryUiDragPad>& t);
  unsigned PointerKinds() const override { return kPress | kDrag; }
  void OnPointerDown(const UiPointer& pointer) override { Follow(pointer); }
  void OnDrag(const UiPointer& pointer) override { Follow(pointer); }
  void OnPointerUp(const UiPointer& pointer) override;

 private:
  void Follow(const UiPointer& pointer);
};

}  // namespace sw::gallery
