#pragma once
#include "platform/ui/UiAction.h"
#include "platform/ui/UiSelectable.h"

namespace sw {

// A control that reports clicks: pointer down and up over it while it is interactable.
class UiButton : public UiSelectable {
 public:
  UiAction<> onClick;

  static void Reflect(TypeBuilder<UiButton>& t);

  // Drags pass through a button to a scroll view behind it.
  unsigned PointerKinds() const override { return kPress | kClick; }
  void OnClick(const UiPointer& pointer) override;
  // Clicks it as a pointer would (nothing when not interactable).
  void Click();
};

}  // namespace sw
