#pragma once
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiAction.h"
#include "platform/ui/UiSelectable.h"

namespace sw {

class UiToggleGroup;

// An on/off control: a click flips it. The `graphic` (a check mark) is shown while it is on.
// In a group, turning one on turns the others off.
class UiToggle : public UiSelectable {
 public:
  Ref<UiGraphic> graphic;
  Ref<UiToggleGroup> group;
  UiAction<bool> onValueChanged;

  static void Reflect(TypeBuilder<UiToggle>& t);

  bool IsOn() const { return isOn_; }
  // Reports a change to the listeners; a group may refuse to turn its last toggle off.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void SetGroup(UiToggleGroup* newGroup);

  unsigned PointerKinds() const override { return kPress | kClick; }
  void OnClick(const UiPointer& pointer) override;

 protected:
  void OnCreate() override;
  void OnStart() override { ShowGraphic(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;  // "isOn" in content
};

// Keeps at most one of its toggles on (exactly one unless `allowSwitchOff`).
class UiToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  static void Reflect(TypeBuilder<UiToggleGroup>& t);

  // The toggles that are on (at most one unless set from outside the group's rules).
  std::vector<UiToggle*> ActiveToggles() const;
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  void SetAllTogglesOff();
  const std::vector<UiToggle*>& Toggles() const { return toggles_; }

 protected:
  void OnStart() override;

 private:
  friend class UiToggle;
  void Register(UiToggle* toggle);
  void Unregister(UiToggle* toggle);
  // A toggle of the group turned on: the others go off.
  void NotifyOn(UiToggle* toggle);
  std::vector<UiToggle*> toggles_;
};

}  // namespace sw
