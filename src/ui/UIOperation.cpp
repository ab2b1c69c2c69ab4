/*
 * Drives the skill button from bus events, player settings and a per-frame countdown. OnCreate
 * connects the events that need no player data, while placement waits in a routine started by
 * OnEnable until that data is ready. A cool-down event disables the button and shows the cover,
 * OnUpdate counts down, and EndCD reverses both and reports the end. The skill key passes through
 * PressSkill, which applies the limits a touch would meet.
 */
#include "ui/UIOperation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "ui/UIBackKey.h"
#include "ui/ZKButton.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(UIOperation);

void UIOperation::Reflect(sw::TypeBuilder<UIOperation>& t) {
  t.Field("_node", &UIOperation::_node)
      .Field("_btnSkill", &UIOperation::_btnSkill)
      .Field("_skillIcon", &UIOperation::_skillIcon)
      .Field("_skillAlpha", &UIOperation::_skillAlpha)
      .Field("_skillCD", &UIOperation::_skillCD);
}

namespace {

// Null until the player data has finished initialising, not merely until it exists.
GUserData* ReadyData() {
  GUserData* data = GUserData::Running();
  return data && data->IsInit() ? data : nullptr;
}

void PostClickSkill() { sw::GEventManager::Instance().PostEvent(sw::GEventKey::UI_CLICK_SKILL); }

}  // namespace

void UIOperation::OnCreate() {
  sw::GEventManager& bus = sw::GEventManager::Instance();
  bus.AddAction(sw::GEventKey::UI_BATTLE_HIDE, sw::ZKAction(this, &UIOperation::OnBattleHide));
  bus.AddAction(sw::GEventKey::UI_BATTLE_SHOW, sw::ZKAction(this, &UIOperation::OnBattleShow));
  if (ZKButton* button = _btnSkill.Get()) button->ActionClick = &PostClickSkill;
  bus.AddAction(sw::GEventKey::UI_SKILL_ICON_UPDATE, sw::ZKAction(this, &UIOperation::OnSkillIconUpdate));
  // No icon until the role's skill names one.
  if (sw::UiImage* icon = _skillIcon.Get(); icon && icon->sprite.empty()) icon->SetEnabled(false);
  if (sw::UiImage* cover = _skillCD.Get()) cover->Object().SetActive(false);
  bus.AddAction(sw::GEventKey::UI_SKILL_START_CD, sw::ZKAction(this, &UIOperation::OnSkillStartCD));
}

void UIOperation::OnEnable() {
  // _starting blocks a second routine while one waits; _started blocks any repeat after the setup,
  // which would subscribe twice.
  if (_started || _starting) return;
  _starting = true;
  StartRoutine(DeferredStart());
}

void UIOperation::OnDisable() {
  // Disabling during the wait frees the flag, so the next enable launches DeferredStart again.
  if (!_started) _starting = false;
}

sw::Routine UIOperation::DeferredStart() {
  co_await sw::WaitUntil{[] { return ReadyData() != nullptr; }};
  // Places the button before subscribing, so settings changed during the wait are picked up here.
  UpdateSkillButton();
  sw::GEventManager::Instance().AddAction(sw::GEventKey::UI_SKILL_BUTTON_UPDATE,
                                          sw::ZKAction(this, &UIOperation::UpdateSkillButton));
  _started = true;
  _starting = false;
}

void UIOperation::UpdateSkillButton() {
  GUserData* data = ReadyData();
  ZKButton* button = _btnSkill.Get();
  if (!data || !button) return;
  const GUserCommon& common = data->DCommon();
  // Position 0.5 gives a height of 400 * 0.5 + 350 = 550. On the left the anchor and pivot x are 0
  // with an offset of 30; on the right they are 1 with -30, so scaling grows the button away from
  // its edge.
  const float p = std::clamp(common.SkillBtnPosition(), 0.f, 1.f);
  if (sw::UiRect* rect = button->Rect()) {
    const bool left = common.IsSkillBtnLeft();
    const sw::Vec2 anchor{left ? 0.f : 1.f, 0.f};
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({left ? 0.f : 1.f, 0.5f});
    rect->SetAnchoredPosition({left ? kEdgeOffset : -kEdgeOffset, kHeightRange * p + kBottomHeight});
  }
  const float scale = common.SkillBtnScale();
  button->Object().SetLocalScale({scale, scale});
  if (sw::UiCanvasGroup* group = _skillAlpha.Get()) group->alpha = common.SkillBtnAlpha();
}

void UIOperation::OnBattleHide() {
  if (sw::SceneObject* node = _node.Get()) node->SetActive(false);
}

void UIOperation::OnBattleShow() {
  if (sw::SceneObject* node = _node.Get()) node->SetActive(true);
}

void UIOperation::OnSkillIconUpdate(const sw::ZKEventArg& arg) {
  sw::UiImage* icon = _skillIcon.Get();
  if (!icon) return;
  const std::string& name = arg.As<std::string>();
  icon->SetSprite(name);
  icon->SetEnabled(!name.empty());
}

// A start during a running cool-down replaces the time and refills the cover.
void UIOperation::OnSkillStartCD(const sw::ZKEventArg& arg) {
  const float t = arg.As<float>();
  // A cool-down of no length (or no number) ends on the next frame.
  _cdTime = _cdRemind = std::isfinite(t) ? std::max(t, 0.f) : 0.f;
  if (sw::UiImage* cover = _skillCD.Get()) {
    cover->fillAmount = 1;
    cover->Object().SetActive(true);
  }
  if (ZKButton* button = _btnSkill.Get()) button->SetInteractable(false);
  _isInSkillCD = true;
}

void UIOperation::OnUpdate(float dt) {
  // Keys are read before the cool-down check, as that check returns early whenever the skill is
  // ready.
  for (const sw::KeyEvent& key : UIBackKey::Keys(GetEngine())) {
    if (key.down && key.name == kSkillKey) PressSkill();
  }
  if (!_isInSkillCD) return;
  // The game clock: a paused game holds the cool-down. Without player data there is none.
  GUserData* data = GUserData::Running();
  _cdRemind -= data ? data->DTime().TimeDelta() : dt;
  if (_cdRemind <= 0) {
    EndCD();
    return;
  }
  // With 1 of 4 seconds left the cover is a quarter full. The remainder is above zero here, since
  // EndCD has handled the rest.
  if (sw::UiImage* cover = _skillCD.Get()) cover->fillAmount = _cdTime > 0 ? _cdRemind / _cdTime : 0;
}

// The flag and the button are restored before the event is posted, so a listener finds the skill
// ready and may start a new cool-down.
void UIOperation::EndCD() {
  if (sw::UiImage* cover = _skillCD.Get()) cover->Object().SetActive(false);
  _isInSkillCD = false;
  if (ZKButton* button = _btnSkill.Get()) button->SetInteractable(true);
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::UI_SKILL_CD_END);
}

bool UIOperation::PressSkill() {
  ZKButton* button = _btnSkill.Get();
  if (!button || _isInSkillCD) return false;
  auto* engineButton = button->Object().GetComponent<sw::UiButton>();
  // As a finger would find it: on screen, taking clicks, and not under another screen.
  if (!button->IsActiveAndEnabled() || !engineButton || !engineButton->IsActiveAndEnabled() ||
      !engineButton->IsInteractable()) {
    return false;
  }
  sw::UiRect* rect = button->Rect();
  if (!rect) return false;
  // Tests the centre of the button. The topmost graphic there may be a child such as an icon, so
  // the walk climbs its parents until it meets the button; no hit, or a hit outside the button's
  // tree, refuses the press.
  const sw::UiGraphic* top = sw::UiEventSystem::Raycast(rect->LocalToScreen(rect->Rect().Center()));
  bool reached = false;
  for (const sw::SceneObject* o = top ? &top->Object() : nullptr; o && !reached; o = o->Parent()) {
    reached = o == &button->Object();
  }
  if (!reached) return false;
  // Uses the button's own click handler instead of posting the event directly.
  button->OnButtonClick();
  return true;
}
