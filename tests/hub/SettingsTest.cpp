// The settings panel as its building ships it, and the tester's language screen: what they show
// from the stored settings, what each control stores, and how a language switch reaches labels.
#include <string>
#include <vector>

#include "HubFixture.h"
#include "fx/UIProgressImage.h"
#include "platform/audio/Audio.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GGameConfig.h"
#include "shell/ZKPrefsX.h"
#include "ui/UIManager.h"
#include "ui/UISetting.h"
#include "ui/UITest.h"
#include "ui/UITestLanItem.h"
#include "ui/ZKButton.h"
#include "ui/ZKText.h"

namespace hubtest {
namespace {

// Counts the setting events the joystick and the skill button listen to.
struct SettingEvents : sw::ZKEventHandle {
  int hide = 0, direction = 0, skill = 0;
  void OnHide() { ++hide; }
  void OnDirection() { ++direction; }
  void OnSkill() { ++skill; }
  // Separate from construction so that a test picks the moment counting starts: before the panel
  // opens, to catch events sent while it opens, or after, to count those of a click alone.
  void Listen() {
    auto& bus = sw::GEventManager::Instance();
    bus.AddAction(sw::GEventKey::JOYSTICK_HIDE, sw::ZKAction(this, &SettingEvents::OnHide));
    bus.AddAction(sw::GEventKey::JOYSTICK_DIRECTION, sw::ZKAction(this, &SettingEvents::OnDirection));
    bus.AddAction(sw::GEventKey::UI_SKILL_BUTTON_UPDATE, sw::ZKAction(this, &SettingEvents::OnSkill));
  }
};

class SettingsTest : public HubFixture {
 protected:
  SettingsTest() { withClips_ = true; }

  // Stored settings written to disk, so a unit marked dirty afterwards shows a change.
  GUserData& StoredData() {
    GUserData& data = StartData();
    data.SaveAllNow();
    return data;
  }

  // Instantiates the settings building, gives its panel up to ten frames to become ready, then
  // plays the show and runs twenty frames so that values are read from an open panel. The checks
  // are EXPECT because ASSERT returns without a value and cannot be used in a function that
  // returns a reference.
  UISetting& OpenPanel() {
    sw::SceneObject* building = engine().Instantiate("Prefab/Hub/BuildSetting");
    EXPECT_NE(building, nullptr);
    auto* panel = building->FindPath("Panel")->GetComponent<UISetting>();
    for (int i = 0; i < 10 && !panel->IsReady(); ++i) Frames();
    EXPECT_TRUE(panel->IsReady());
    panel->PlayShow();
    Frames(20);
    return *panel;
  }

  // One flag per entry of the panel's toggle list, in that list's order: auto-hide on and off,
  // directions 360, 8 and 16, then skill side left and right. The expected vectors below depend on
  // this order.
  std::vector<bool> TogglesOn(const UISetting& panel) const {
    std::vector<bool> on;
    for (const ToggleInfo& info : panel._toggles) on.push_back(info.Value->IsOn());
    return on;
  }
};

TEST_F(SettingsTest, OpeningThePanelShowsTheStoredSettingsAndStoresNothing) {
  GUserData& data = StartData();
  GUserCommon& common = data.DCommon();
  common.SetJoyStickHide(true);
  common.SetJoyStickDirection(8);
  common.SetSkillBtnLeft(false);
  common.SetSkillBtnPosition(0.25f);
  common.SetSkillBtnScale(0.75f);
  common.SetSkillBtnAlpha(0.6f);
  data.DAudio().SetMusicVolume(0.3f);
  data.DAudio().SetSoundVolume(0.8f);
  // The setters above leave unsaved changes, and saving clears the marks. IsSave still being false
  // after the panel opens then shows that filling in the controls wrote nothing back.
  data.SaveAllNow();
  SettingEvents events;
  events.Listen();

  UISetting& panel = OpenPanel();

  // JSHide, JSSHow, 360, 8, 16, left, right.
  EXPECT_EQ(TogglesOn(panel), (std::vector<bool>{true, false, false, true, false, false, true}));
  EXPECT_FLOAT_EQ(panel._skillBtnPositionBar->Value(), 0.25f);
  EXPECT_FLOAT_EQ(panel._skillBtnScaleBar->Value(), 0.75f);
  EXPECT_FLOAT_EQ(panel._skillBtnAlphaBar->Value(), 0.6f);
  EXPECT_FLOAT_EQ(panel._skillBtnScalePro->Percent(), 0.75f) << "each fill bar shows its slider";
  sw::SceneObject& fit = *panel.Object().FindPath("Node/Fit");
  EXPECT_FLOAT_EQ(fit.FindPath("Music/Slider")->GetComponent<sw::UiSlider>()->Value(), 0.3f);
  EXPECT_FLOAT_EQ(fit.FindPath("Sound/Slider/Fill")->GetComponent<sw::UIProgressImage>()->Percent(), 0.8f);

  EXPECT_FALSE(common.IsSave);
  EXPECT_FALSE(data.DAudio().IsSave);
  EXPECT_EQ(events.hide + events.direction + events.skill, 0);
  EXPECT_EQ(common.JoyStickDirection(), 8);
}

TEST_F(SettingsTest, ChoosingEightDirectionsReappliesEveryGroupWithOneClickEach) {
  GUserData& data = StoredData();
  UISetting& panel = OpenPanel();
  // Sixteen has to be the starting choice: the click is then a real change and has an old toggle
  // to switch off.
  ASSERT_EQ(data.DCommon().JoyStickDirection(), 16);
  SettingEvents events;
  events.Listen();
  // Taken as a baseline because opening the panel may have left voices playing.
  const int voices = engine().GetSystem<sw::Audio>()->ActiveVoices();

  panel.Toggle(ToggleKey::JSDirection8)->OnClick({});

  EXPECT_EQ(data.DCommon().JoyStickDirection(), 8);
  EXPECT_FALSE(panel.Toggle(ToggleKey::JSDirection16)->IsOn());
  // The old choice went off before the new one reported, so 16 was never applied again.
  EXPECT_EQ(events.direction, 1);
  EXPECT_EQ(events.hide, 1) << "the auto-hide choice is applied again";
  EXPECT_EQ(events.skill, 1) << "the skill side is applied again";
  // One click sound for each of the three groups: hide, direction and skill side. No frame runs
  // between the click and this count, so the new voices are not yet played out.
  EXPECT_EQ(engine().GetSystem<sw::Audio>()->ActiveVoices() - voices, 3);
  EXPECT_TRUE(data.DCommon().IsSave);
}

TEST_F(SettingsTest, EachSliderStoresItsSettingAndMovesItsBar) {
  GUserData& data = StoredData();
  UISetting& panel = OpenPanel();
  sw::SceneObject& fit = *panel.Object().FindPath("Node/Fit");
  struct Case {
    const char* row;
    float value;
    float (*stored)(GUserData&);
    // Kept apart from the slider value because the stored figure can be on another scale: with
    // Size at 0.5, SkillBtnScale() reads 1.5.
    float expected;
  };
  const Case cases[] = {
      {"Height", 0.3f, [](GUserData& d) { return d.DCommon().SkillBtnPosition(); }, 0.3f},
      {"Size", 0.5f, [](GUserData& d) { return d.DCommon().SkillBtnScale(); }, 1.5f},
      {"Opacity", 0.4f, [](GUserData& d) { return d.DCommon().SkillBtnAlpha(); }, 0.4f},
      {"Music", 0.2f, [](GUserData& d) { return d.DAudio().MusicVolume(); }, 0.2f},
      {"Sound", 0.7f, [](GUserData& d) { return d.DAudio().SoundVolume(); }, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    sw::SceneObject* slider = fit.FindPath(std::string(c.row) + "/Slider");
    // SetValue alone drives the whole path: the setting and the bar are read straight after, with
    // no frame in between.
    slider->GetComponent<sw::UiSlider>()->SetValue(c.value);
    EXPECT_FLOAT_EQ(c.stored(data), c.expected);
    // The bar follows the slider's own position, so it is compared with value: Size fills to 0.5
    // although 1.5 is read back.
    EXPECT_FLOAT_EQ(slider->FindPath("Fill")->GetComponent<sw::UIProgressImage>()->Percent(), c.value);
  }
}

TEST_F(SettingsTest, AStoredDirectionThePanelDoesNotOfferShowsNoDirectionAndKeepsIt) {
  GUserData& data = StartData();
  data.DCommon().SetJoyStickDirection(12);
  data.SaveAllNow();

  UISetting& panel = OpenPanel();

  // Positions three to five are the directions, and all are off because 12 matches none of them.
  // Falling back to a default toggle here could store that default over the player's 12.
  EXPECT_EQ(TogglesOn(panel), (std::vector<bool>{false, true, false, false, false, true, false}));
  EXPECT_FALSE(data.DCommon().IsSave);
  // Another group's change applies the groups that have a choice, and no direction.
  panel.Toggle(ToggleKey::JSHide)->OnClick({});
  EXPECT_TRUE(data.DCommon().IsJoyStickHide());
  EXPECT_EQ(data.DCommon().JoyStickDirection(), 12);
  // Once one is picked the group keeps one on: a second tap on it changes nothing.
  sw::UiToggle* eight = panel.Toggle(ToggleKey::JSDirection8);
  eight->OnClick({});
  eight->OnClick({});
  EXPECT_TRUE(eight->IsOn());
  EXPECT_EQ(data.DCommon().JoyStickDirection(), 8);
}

class SettingsTestScreen : public SettingsTest {
 protected:
  UITest& OpenScreen() {
    engine().CreateObject("UI").AddComponent<UIManager>();
    sw::SceneObject* object = engine().Instantiate("UI/UITest");
    EXPECT_NE(object, nullptr);
    auto* screen = object->GetComponent<UITest>();
    for (int i = 0; i < 10 && !screen->IsReady(); ++i) Frames();
    EXPECT_TRUE(screen->IsReady());
    return *screen;
  }
  // Flags come in the order of Items(), which the first test below ties to the configured language
  // order.
  static std::vector<bool> Selected(const UITest& screen) {
    std::vector<bool> selected;
    for (const auto& item : screen.Items()) selected.push_back(item->IsSelected());
    return selected;
  }
};

TEST_F(SettingsTestScreen, OneItemPerLanguageWithTheCurrentOneDisabledAndSwitching) {
  GUserData& data = StartData();
  UITest& screen = OpenScreen();
  const auto& languages = sw::GGameConfig::Instance().Languages;
  // Equal sizes are asserted before the loop because one index reaches into both lists.
  ASSERT_EQ(screen.Items().size(), languages.size());
  ASSERT_EQ(languages.size(), 9u);
  for (size_t i = 0; i < languages.size(); ++i) {
    EXPECT_EQ(screen.Items()[i]->Language, languages[i].Language);
    EXPECT_EQ(screen.Items()[i]->_text->Text()->text, sw::Device::LanguageName(languages[i].Language));
  }
  // ChineseSimplified, English, Russian, ..., Japanese (6), French, Korean.
  EXPECT_EQ(Selected(screen), (std::vector<bool>{false, true, false, false, false, false, false, false, false}));

  UIManager::Instance()->OpenUI(UIName::Test, UIManager::UIOpenMode::Add);
  Frames();
  // Two labels on screen: one that shows a language key, one given a plain text.
  sw::SceneObject& keyed = engine().CreateObject("Keyed");
  keyed.AddComponent<sw::UiText>();
  keyed.AddComponent<ZKText>().SetTextLanguage("reload");
  sw::SceneObject& plain = engine().CreateObject("Plain");
  plain.AddComponent<sw::UiText>();
  // The same key is resolved to plain text at once, so both labels read Reload before the switch.
  // Only the way each was set tells them apart afterwards.
  plain.AddComponent<ZKText>().SetText(data.DLanguage().Text("reload"));
  Frames();
  ASSERT_EQ(keyed.GetComponent<sw::UiText>()->text, "Reload");

  // Index 6 is Japanese in the configured order. No frame runs after the click, so the stored
  // language, the selection and the labels must all have changed by the time it returns.
  screen.Items()[6]->_btn->OnButtonClick();

  EXPECT_EQ(data.DLanguage().AppLanguage(), sw::SystemLanguage::Japanese);
  EXPECT_EQ(ZKPrefsX::GetInt("TEST_LANGUAGE", -1), static_cast<int>(sw::SystemLanguage::Japanese));
  EXPECT_EQ(Selected(screen), (std::vector<bool>{false, false, false, false, false, false, true, false, false}));
  EXPECT_EQ(keyed.GetComponent<sw::UiText>()->text, "再読み込み") << "a label that shows a key is set again";
  EXPECT_EQ(plain.GetComponent<sw::UiText>()->text, "Reload") << "a plain label keeps its text";
  // The screen's own labels follow.
  EXPECT_EQ(screen.Object().FindPath("Node/Panel/Title")->GetComponent<sw::UiText>()->text, "テスト");
}

TEST_F(SettingsTestScreen, TheSettingsLanguageButtonOpensItAndItsButtonsAddLifeAndClose) {
  GUserData& data = StartData();
  UITest& screen = OpenScreen();
  UISetting& panel = OpenPanel();
  EXPECT_FALSE(screen.IsShow());

  panel._btnLanguage->OnButtonClick();
  EXPECT_TRUE(screen.IsShow());
  // Compared by address, so opening a second copy of the screen would fail here.
  EXPECT_EQ(UIManager::Instance()->CurrentUI(), &screen);

  // Every role has less than 8 life at most, so one press fills it from 1.
  GUserRole& role = data.DRole();
  // Makes sure one press overshoots: the maximum is at most kAddLife, so 1 + kAddLife is above it
  // and the cap is really tested.
  ASSERT_LT(role.HPMax(), UITest::kAddLife + 1);
  // With life full, using up all but one leaves 1: a maximum of 5 loses 4.
  role.HPConsume(role.HPMax() - 1);
  ASSERT_EQ(role.HP(), 1);
  sw::SceneObject& panelNode = *screen.Object().FindPath("Node/Panel");
  panelNode.FindPath("AddLife")->GetComponent<ZKButton>()->OnButtonClick();
  EXPECT_EQ(role.HP(), role.HPMax()) << "filled, and never above the maximum";

  panelNode.FindPath("Close")->GetComponent<ZKButton>()->OnButtonClick();
  EXPECT_FALSE(screen.IsShow());
  EXPECT_FALSE(UIManager::Instance()->IsOpenUI());
}

}  // namespace
}  // namespace hubtest
