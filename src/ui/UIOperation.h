#pragma once
#include <string_view>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"

namespace sw {
class UiCanvasGroup;
class UiImage;
class ZKEventArg;
}  // namespace sw
class ZKButton;

// The battle's skill button. A click (or the space bar on a desktop) posts "UI_CLICK_SKILL";
// "UI_SKILL_START_CD" (float seconds) starts a cool-down on the game clock, during which the
// button takes no clicks and a radial cover shrinks from full to nothing, and its end posts
// "UI_SKILL_CD_END" once. The role's skill sets the icon ("UI_SKILL_ICON_UPDATE", a sprite
// name). Side, height, scale and opacity follow the player's settings, re-read on
// "UI_SKILL_BUTTON_UPDATE"; the battle's hide and show events hide and show it all.
class UIOperation : public sw::Component {
 public:
  // Canvas units between the button and its screen edge.
  static constexpr float kEdgeOffset = 30;
  // Height above the bottom at position setting 0, and the rise up to setting 1.
  static constexpr float kBottomHeight = 350;
  static constexpr float kHeightRange = 400;
  static constexpr std::string_view kSkillKey = "Space";

  sw::ObjectRef _node;
  sw::Ref<ZKButton> _btnSkill;
  sw::Ref<sw::UiImage> _skillIcon;
  sw::Ref<sw::UiCanvasGroup> _skillAlpha;
  sw::Ref<sw::UiImage> _skillCD;

  static void Reflect(sw::TypeBuilder<UIOperation>& t);

  // Places the button by the player's settings.
  void UpdateSkillButton();
  // What a click of the button does, when it takes clicks now; false when it does not.
  bool PressSkill();

  bool IsInSkillCD() const { return _isInSkillCD; }
  float CdTime() const { return _cdTime; }
  float CdRemind() const { return _cdRemind; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate(float dt) override;

 private:
  sw::Routine DeferredStart();
  void OnBattleHide();
  void OnBattleShow();
  void OnSkillIconUpdate(const sw::ZKEventArg& arg);
  void OnSkillStartCD(const sw::ZKEventArg& arg);
  void EndCD();

  float _cdTime = 0;
  float _cdRemind = 0;
  bool _isInSkillCD = false;
  bool _started = false;
  bool _starting = false;
};
