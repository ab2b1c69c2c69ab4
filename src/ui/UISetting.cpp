/*
 * Fills the settings panel from the stored player settings and writes the player's changes back.
 * The first enable starts a routine that waits for the player data, puts the stored values on the
 * controls silently, and only then attaches the handlers. After that, each slider has its own
 * handler, while the toggles share one that goes through the whole toggle list. StoredOn and Apply
 * hold the two directions of the mapping between a toggle's key and the stored settings.
 */
#include "ui/UISetting.h"

#include <algorithm>

#include "fx/UIProgressImage.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiToggle.h"
#include "ui/UIManager.h"
#include "ui/ZKButton.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(UISetting);

// Resets the output first, so a field left out of the content ends up as the default key JSHide or
// an empty reference, whatever the output held before. Any other field name is reported at that
// field's own place in the content.
void sw::FieldReader<ToggleInfo>::Read(const Json& v, ToggleInfo& out, const FieldContext& ctx) {
  if (!v.is_object()) ctx.Expected("a toggle {\"Key\", \"Value\"}", v);
  out = {};
  for (auto it = v.begin(); it != v.end(); ++it) {
    FieldContext at = ctx.At(it.key());
    if (it.key() == "Key") FieldReader<ToggleKey>::Read(*it, out.Key, at);
    else if (it.key() == "Value") FieldReader<Ref<UiToggle>>::Read(*it, out.Value, at);
    else at.Fail("unknown toggle field (expected \"Key\" or \"Value\")");
  }
}

void UISetting::Reflect(sw::TypeBuilder<UISetting>& t) {
  UIHubPanel::Reflect(t);
  t.Field("_toggles", &UISetting::_toggles)
      .Field("_skillBtnPositionBar", &UISetting::_skillBtnPositionBar)
      .Field("_skillBtnScaleBar", &UISetting::_skillBtnScaleBar)
      .Field("_skillBtnAlphaBar", &UISetting::_skillBtnAlphaBar)
      .Field("_skillBtnPositionPro", &UISetting::_skillBtnPositionPro)
      .Field("_skillBtnScalePro", &UISetting::_skillBtnScalePro)
      .Field("_skillBtnAlphaPro", &UISetting::_skillBtnAlphaPro)
      .Field("_btnLanguage", &UISetting::_btnLanguage);
}

namespace {
// Null until the player data runs and is initialised. Callers ask again at each use instead of
// keeping the pointer, so a handler that fires without data stores nothing.
GUserData* ReadyData() {
  GUserData* data = GUserData::Running();
  return data && data->IsInit() ? data : nullptr;
}

// Whether the stored settings say this toggle's choice.
bool StoredOn(ToggleKey key, GUserCommon& common) {
  // The direction is stored as a number, so it may match no key: 8 turns on JSDirection8 alone,
  // while 4 turns on none of the three. The hide and side pairs are opposites, so one key of each
  // pair always matches.
  switch (key) {
    case ToggleKey::JSHide: return common.IsJoyStickHide();
    case ToggleKey::JSSHow: return !common.IsJoyStickHide();
    case ToggleKey::JSDirection360: return common.JoyStickDirection() == 360;
    case ToggleKey::JSDirection8: return common.JoyStickDirection() == 8;
    case ToggleKey::JSDirection16: return common.JoyStickDirection() == 16;
    case ToggleKey::SkillBtnLeft: return common.IsSkillBtnLeft();
    case ToggleKey::SkillBtnRight: return !common.IsSkillBtnLeft();
  }
  return false;
}

// Writes the value that StoredOn tests for the same key. A new key needs a case in both, or it
// would store nothing when picked and never show as the stored choice.
void Apply(ToggleKey key, GUserCommon& common) {
  switch (key) {
    case ToggleKey::JSHide: common.SetJoyStickHide(true); break;
    case ToggleKey::JSSHow: common.SetJoyStickHide(false); break;
    case ToggleKey::JSDirection360: common.SetJoyStickDirection(360); break;
    case ToggleKey::JSDirection8: common.SetJoyStickDirection(8); break;
    case ToggleKey::JSDirection16: common.SetJoyStickDirection(16); break;
    case ToggleKey::SkillBtnLeft: common.SetSkillBtnLeft(true); break;
    case ToggleKey::SkillBtnRight: common.SetSkillBtnLeft(false); break;
  }
}

// Shows v on the slider and its bar without telling anyone.
void ShowValue(sw::UiSlider* slider, sw::UIProgressImage* bar, float v) {
  // The bar takes the value read back from the slider, so the two agree even if the slider adjusts
  // v. Without a slider the bar shows v as given.
  if (slider) slider->SetValueWithoutNotify(v);
  if (bar) bar->SetProgress(slider ? slider->Value() : v);
}
}  // namespace

void UISetting::OnEnable() {
  UIHubPanel::OnEnable();
  // Later enables stop here, so the listeners are attached only once.
  if (_started) return;
  _started = true;
  _dicToggles.clear();
  // If two entries share a key, the later one wins in this map, which serves only Toggle(). The
  // loops over _toggles still handle both.
  for (const ToggleInfo& info : _toggles) _dicToggles[info.Key] = info.Value;
  StartRoutine(SettingStart());
}

// Gives null for every key before the first enable, when the map is still empty, and also for an
// entry whose reference resolves to nothing.
sw::UiToggle* UISetting::Toggle(ToggleKey key) const {
  auto it = _dicToggles.find(key);
  return it == _dicToggles.end() ? nullptr : it->second.Get();
}

sw::Routine UISetting::SettingStart() {
  // A frame first, so the toggle groups have made their own start-up choice before ours.
  co_await sw::NextFrame{};
  co_await sw::WaitUntil{[] { return ReadyData() != nullptr; }};
  ShowStored();

  // The listeners hold this reference and resolve it on each event, so one that fires after the
  // panel is gone does nothing. The helper below may borrow it because it is used only within this
  // routine; the listeners outlive the routine and take copies.
  sw::Ref<UISetting> self(this);
  auto slider = [&self](sw::UiSlider* bar, void (UISetting::*change)(float)) {
    if (!bar) return;
    bar->onValueChanged.AddListener([self, change](float v) {
      if (UISetting* panel = self.Get()) (panel->*change)(v);
    });
  };
  slider(_skillBtnPositionBar.Get(), &UISetting::SkillPositionChange);
  slider(_skillBtnScaleBar.Get(), &UISetting::SkillScaleChange);
  slider(_skillBtnAlphaBar.Get(), &UISetting::SkillAlphaChange);
  for (const ToggleInfo& info : _toggles) {
    if (sw::UiToggle* toggle = info.Value.Get()) {
      toggle->onValueChanged.AddListener([self](bool isOn) {
        if (UISetting* panel = self.Get()) panel->OnToggleChange(isOn);
      });
    }
  }
  if (ZKButton* button = _btnLanguage.Get()) button->ActionClick = [this] { OpenTest(); };
  _isReady = true;
}

// Works in three passes: switch on the stored choices, find the groups that have none, then switch
// off the rest. Every change uses the silent setter, so it can run without storing anything.
void UISetting::ShowStored() {
  GUserData* data = ReadyData();
  if (!data) return;
  GUserCommon& common = data->DCommon();
  // The chosen ones first: each takes its group's place from the toggle the group started with.
  for (const ToggleInfo& info : _toggles) {
    sw::UiToggle* toggle = info.Value.Get();
    if (toggle && StoredOn(info.Key, common)) toggle->SetIsOnWithoutNotify(true);
  }
  // A group whose stored choice none of its toggles stands for (a direction count the panel does
  // not offer) shows none on, and must not pick one itself when it first shows: that would store
  // it. The stored value stays until the player picks one.
  _groupsWithoutChoice.clear();
  for (const ToggleInfo& info : _toggles) {
    sw::UiToggle* toggle = info.Value.Get();
    sw::UiToggleGroup* group = toggle ? toggle->group.Get() : nullptr;
    // Toggles outside a group need no check, and a group already listed is skipped when its next
    // toggle comes up. A group with a stored choice is not listed, so it is examined once per
    // toggle with the same result.
    if (!group || std::any_of(_groupsWithoutChoice.begin(), _groupsWithoutChoice.end(),
                              [group](const sw::Ref<sw::UiToggleGroup>& g) { return g.Get() == group; }))
      continue;
    bool chosen = false;
    // With direction toggles for 360, 8 and 16 in one group and 8 stored, the second one matches
    // and the group is left alone. With 4 stored nothing matches, and the group is allowed to have
    // none on.
    for (const ToggleInfo& other : _toggles) {
      sw::UiToggle* t = other.Value.Get();
      chosen = chosen || (t && t->group.Get() == group && StoredOn(other.Key, common));
    }
    if (chosen) continue;
    // Must come before the last pass, which leaves this group with no toggle on.
    group->allowSwitchOff = true;
    _groupsWithoutChoice.emplace_back(group);
  }
  // The chosen toggles are already on by now, so a group with a stored choice is not left empty
  // when its others go off.
  for (const ToggleInfo& info : _toggles) {
    sw::UiToggle* toggle = info.Value.Get();
    if (toggle && !StoredOn(info.Key, common)) toggle->SetIsOnWithoutNotify(false);
  }
  ShowValue(_skillBtnPositionBar.Get(), _skillBtnPositionPro.Get(), common.SkillBtnPosition());
  ShowValue(_skillBtnScaleBar.Get(), _skillBtnScalePro.Get(), common.SkillBtnScalePecent());
  ShowValue(_skillBtnAlphaBar.Get(), _skillBtnAlphaPro.Get(), common.SkillBtnAlphaPecent());
}

// The event does not say which toggle changed, so every toggle that is on gets applied. With
// JSHide, JSDirection8 and SkillBtnLeft on, one click plays the sound three times and writes three
// settings.
void UISetting::OnToggleChange(bool isOn) {
  // The toggle its group switched off says so too; only the one switched on acts.
  if (!isOn) return;
  // A group that showed no choice has one now and keeps one from here on.
  for (const sw::Ref<sw::UiToggleGroup>& ref : _groupsWithoutChoice) {
    // The check for a toggle that is on matters because the click may belong to another group. A
    // group still showing no choice keeps its permission until the player picks in it.
    if (sw::UiToggleGroup* group = ref.Get(); group && group->AnyTogglesOn()) group->allowSwitchOff = false;
  }
  GUserData* data = ReadyData();
  if (!data) return;
  for (const ToggleInfo& info : _toggles) {
    sw::UiToggle* toggle = info.Value.Get();
    // A group with no choice has no toggle on, so its stored value is not overwritten by clicks
    // elsewhere.
    if (!toggle || !toggle->IsOn()) continue;
    data->DAudio().PlaySound(GTable::AudioID::BtnNormal);
    Apply(info.Key, data->DCommon());
  }
}

// The bar follows the slider even without player data; only the storing needs it. The two handlers
// below work the same way.
void UISetting::SkillPositionChange(float v) {
  if (sw::UIProgressImage* bar = _skillBtnPositionPro.Get()) bar->SetProgress(v);
  if (GUserData* data = ReadyData()) data->DCommon().SetSkillBtnPosition(v);
}

void UISetting::SkillScaleChange(float v) {
  if (sw::UIProgressImage* bar = _skillBtnScalePro.Get()) bar->SetProgress(v);
  if (GUserData* data = ReadyData()) data->DCommon().SetSkillBtnScale(v);
}

void UISetting::SkillAlphaChange(float v) {
  if (sw::UIProgressImage* bar = _skillBtnAlphaPro.Get()) bar->SetProgress(v);
  if (GUserData* data = ReadyData()) data->DCommon().SetSkillBtnAlpha(v);
}

// Does nothing when there is no screen manager or it has no Test screen registered.
void UISetting::OpenTest() {
  UIManager* manager = UIManager::Instance();
  if (manager && manager->IsRegisterUI(UIName::Test)) manager->OpenUI(UIName::Test, UIManager::UIOpenMode::Add);
}
