/*
 * Counts a combo and runs it down against a timer. Bus events drive it: an add raises the count
 * and refills the window, a reduce or a time-add shifts the time left, and OnUpdate drains it
 * until DoEnd clears the count, the bar and the plate. _combo and _remindTime are the shared
 * state, and a remaining time above zero is what marks a combo as running. Best counts go to the
 * battle and common user data, and the equipment factors get the running count.
 */
#include "ui/UICombo.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <cmath>
#include <nlohmann/json.hpp>

#include "fx/UIProgressImage.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiText.h"
#include "equip/EquipFactorValue.h"
#include "role/RoleManager.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(UICombo);

void UICombo::Reflect(sw::TypeBuilder<UICombo>& t) {
  t.Field("_time", &UICombo::_time)
      .Field("reduce", &UICombo::reduce)
      .Field("_add", &UICombo::_add)
      .Field("_node", &UICombo::_node)
      .Field("_animation", &UICombo::_animation)
      .Field("_text", &UICombo::_text)
      .Field("_progress", &UICombo::_progress)
      .Field("_colorMax", &UICombo::_colorMax);
}

namespace {
// Null until the user data exists and reports itself initialised, so callers handle a half-loaded
// hub like a missing one.
GUserData* ReadyData() {
  GUserData* data = GUserData::Running();
  return data && data->IsInit() ? data : nullptr;
}
constexpr int kDesertFirst = 3;
constexpr int kDesertLast = 4;
constexpr std::string_view kComboTip = "combo_tip";
}  // namespace

void UICombo::OnCreate() {
  _stateWriter = GetEngine().AddStateWriter([this](nlohmann::json& fields) {
    fields["combo"] = _combo;
    fields["comboLeft"] = std::max(_remindTime, 0.f);
  });
}

void UICombo::OnDestroy() {
  // The writer's lambda holds this component's pointer, so it has to be removed before the
  // component goes.
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
}

void UICombo::OnEnable() {
  // A later enable must not register the handlers a second time or wipe the level's best midway.
  if (_enabledOnce) return;
  _enabledOnce = true;
  // Once per battle scene: the level's best combo starts again.
  if (GUserData* data = ReadyData()) data->DBattle()._comboLevelMax = 0;
  if (sw::SceneObject* node = _node.Get()) node->SetActive(false);
  sw::GEventManager& bus = sw::GEventManager::Instance();
  bus.AddAction(sw::GEventKey::COMBO_ADD, sw::ZKAction(this, &UICombo::OnComboAdd));
  bus.AddAction(sw::GEventKey::COMBO_TIME_REDUCE, sw::ZKAction(this, &UICombo::OnComboTimeReduce));
  bus.AddAction(sw::GEventKey::COMBO_TIME_ADD, sw::ZKAction(this, &UICombo::OnComboTimeAdd));
}

void UICombo::OnComboAdd(const sw::ZKEventArg& arg) {
  // An argument that holds no int is ignored: it neither counts nor refills the timer.
  const int* points = arg.TryAs<int>();
  if (!points) return;
  _combo += *points;
  // Nothing in this class activates _node, so a hidden plate relies on this clip to appear.
  if (sw::ClipPlayer* clips = _animation.Get()) clips->Play(0);
  ZKText* text = _text.Get();
  ShowCount();
  if (sw::UIProgressImage* bar = _progress.Get()) bar->SetProgress(1);
  _remindTime = _time;

  GUserData* data = ReadyData();
  if (data) {
    GUserBattle& battle = data->DBattle();
    battle._comboLevelMax = std::max(battle._comboLevelMax, _combo);
    const bool best = data->DCommon().ComboMaxUpdate(_combo);
    // White is written back explicitly, or the record colour of an earlier combo would stay on the
    // label.
    if (text) text->SetColor(best ? _colorMax : sw::Color{1, 1, 1, 1});
  }
  if (sw::RoleManager* roles = sw::RoleManager::Instance()) {
    roles->DoEquipFactor(GTable::EquipFactor::Combo);
    roles->DoEquipFactor(GTable::EquipFactor::ComboNow, sw::EquipFactorValue(_combo));
  }
  if (data) {
    const int level = data->DBattle().Level();
    // Passes the level's best, not the running count: after a combo of 12, a later one of 5 still
    // reports 12.
    if (level >= kDesertFirst && level <= kDesertLast) {
      data->DUnlock().DoFactor(GTable::UnlockFactor::DesertCombo, data->DBattle()._comboLevelMax);
    }
  }
}

// "combo_tip" with the count for {0}, written into the label's own storage: a combo rises on
// every strike, and reused storage keeps those frames free of allocations.
void UICombo::ShowCount() {
  ZKText* text = _text.Get();
  sw::UiText* label = text ? text->Text() : nullptr;
  GUserData* data = ReadyData();
  if (!label || !data) return;
  const std::string& format = data->DLanguage().Text(kComboTip);
  // A 32-bit int needs at most 11 characters with its sign, so the conversion fits.
  char digits[16];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, _combo);
  const std::string_view number(digits, ec == std::errc() ? static_cast<size_t>(end - digits) : 0);
  _textBuffer.clear();
  // Copies the text up to each hole, then the number, and resumes three characters on. "x{0}!"
  // with 7 gives "x", "7" and "!"; a format without a hole is copied whole.
  for (size_t at = 0; at < format.size();) {
    const size_t hole = format.find("{0}", at);
    _textBuffer.append(format, at, hole == std::string::npos ? std::string::npos : hole - at);
    if (hole == std::string::npos) break;
    _textBuffer.append(number);
    at = hole + 3;
  }
  if (label->text != _textBuffer) label->text.assign(_textBuffer);
}

void UICombo::OnUpdate(float) {
  // Negating the comparison makes a NaN time return here as well.
  if (!(_remindTime > 0)) return;
  GUserData* data = ReadyData();
  if (!data) return;
  const float slow = data->DBattle().AttributeValue(GTable::AttributeID::ComboTimeSlow);
  // A slow factor that is not finite counts as 1, or it would spoil the timer for good. With 0.5
  // and a game-clock step of 0.02 s, the time falls by 0.01 s.
  _remindTime -= (std::isfinite(slow) ? slow : 1.f) * data->DTime().TimeDelta();
  if (_remindTime <= 0) {
    DoEnd();
    return;
  }
  // With 1.5 s of 3 left the bar stands at 0.5; a window of zero shows an empty bar instead of
  // dividing by it.
  if (sw::UIProgressImage* bar = _progress.Get()) bar->SetProgress(_time > 0 ? _remindTime / _time : 0);
}

void UICombo::OnComboTimeReduce() {
  // Also ends it again when none runs: the count and the equipment hear 0 once more.
  _remindTime -= reduce;
  if (_remindTime <= 0) DoEnd();
}

void UICombo::OnComboTimeAdd() {
  if (!(_remindTime > 0)) return;
  // Capped at the full window, which keeps the bar within 1: 2.8 s left plus 0.5 gives 3, not 3.3.
  _remindTime = std::min(_remindTime + _add, _time);
  if (sw::UIProgressImage* bar = _progress.Get()) bar->SetProgress(_time > 0 ? _remindTime / _time : 0);
}

void UICombo::DoEnd() {
  if (sw::UIProgressImage* bar = _progress.Get()) bar->SetProgress(0);
  _combo = 0;
  // A time below zero would make the next cut end a fresh combo at once.
  _remindTime = std::max(_remindTime, 0.f);
  // A show still playing would bring the plate back.
  if (sw::ClipPlayer* clips = _animation.Get()) clips->Stop();
  if (sw::SceneObject* node = _node.Get()) node->SetActive(false);
  if (sw::RoleManager* roles = sw::RoleManager::Instance()) roles->DoEquipFactor(GTable::EquipFactor::ComboNow, sw::EquipFactorValue(0));
}
