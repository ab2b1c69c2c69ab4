#pragma once
#include <map>
#include <vector>

#include "platform/core/EnumInfo.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"
#include "ui/UIHubPanel.h"

namespace sw {
class UiSlider;
class UiToggle;
class UiToggleGroup;
class UIProgressImage;
}  // namespace sw
class ZKButton;

// What a settings toggle applies when it is switched on. Toggles of one setting share a group.
enum class ToggleKey : int {
  JSHide = 0,          // the joystick hides while not touched
  JSSHow = 1,          // the joystick always shows
  JSDirection360 = 2,  // free directions
  JSDirection8 = 3,
  JSDirection16 = 4,
  SkillBtnLeft = 5,
  SkillBtnRight = 6,
};

template <>
struct sw::EnumInfo<ToggleKey> {
  using E = ToggleKey;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, JSHide),         SW_ENUM_ENTRY(E, JSSHow),
                                      SW_ENUM_ENTRY(E, JSDirection360), SW_ENUM_ENTRY(E, JSDirection8),
                                      SW_ENUM_ENTRY(E, JSDirection16),  SW_ENUM_ENTRY(E, SkillBtnLeft),
                                      SW_ENUM_ENTRY(E, SkillBtnRight)};
};

// One toggle of the panel and the setting it stands for. In content: {"Key": name, "Value": path}.
struct ToggleInfo {
  ToggleKey Key = ToggleKey::JSHide;
  sw::Ref<sw::UiToggle> Value;
};

template <>
struct sw::FieldReader<ToggleInfo> {
  static void Read(const Json& v, ToggleInfo& out, const FieldContext& ctx);
};

// The settings panel: joystick auto-hide, joystick directions and the skill button's side as
// toggle groups, the skill button's height, size and opacity as sliders over fill bars. Every
// change is stored at once; the stored values are shown first, before any handler is attached,
// so opening the panel stores nothing. A change of any toggle re-applies every group's choice
// (one click each). The language button opens the test screen.
// Template settings: those of UIHubPanel, _toggles, _skillBtnPositionBar, _skillBtnScaleBar,
// _skillBtnAlphaBar, _skillBtnPositionPro, _skillBtnScalePro, _skillBtnAlphaPro, _btnLanguage.
class UISetting : public UIHubPanel {
 public:
  std::vector<ToggleInfo> _toggles;
  sw::Ref<sw::UiSlider> _skillBtnPositionBar;
  sw::Ref<sw::UiSlider> _skillBtnScaleBar;
  sw::Ref<sw::UiSlider> _skillBtnAlphaBar;
  sw::Ref<sw::UIProgressImage> _skillBtnPositionPro;
  sw::Ref<sw::UIProgressImage> _skillBtnScalePro;
  sw::Ref<sw::UIProgressImage> _skillBtnAlphaPro;
  // Opens the test screen of the scene's screen manager.
  sw::Ref<ZKButton> _btnLanguage;

  static void Reflect(sw::TypeBuilder<UISetting>& t);

  // The toggle set up for a key, or null.
  sw::UiToggle* Toggle(ToggleKey key) const;
  // True once the stored settings are shown and the handlers attached.
  bool IsReady() const { return _isReady; }

  void OnToggleChange(bool isOn);
  void SkillPositionChange(float v);
  void SkillScaleChange(float v);
  void SkillAlphaChange(float v);

 protected:
  void OnEnable() override;

 private:
  sw::Routine SettingStart();
  void ShowStored();
  void OpenTest();

  std::map<ToggleKey, sw::Ref<sw::UiToggle>> _dicToggles;
  std::vector<sw::Ref<sw::UiToggleGroup>> _groupsWithoutChoice;
  bool _started = false;
  bool _isReady = false;
};
