/*
 * Checks the common settings through the running hub: a setter that accepts a value stores it,
 * marks the unit for saving and posts an event, while a refused value changes nothing and is
 * logged. The tests rely on the save that runs about once a second: they let it pass first, so
 * that a dirty mark seen later comes from the call under test. Two audio volumes are covered along
 * with the rest because they follow the same rule. The last tests follow settings into the unlocks
 * and the platform services.
 */
#include <cmath>

#include "UserDataFixture.h"

#include <nlohmann/json.hpp>
#include "services/PXSDK.h"

namespace udtest {
namespace {

class GUserCommonTest : public UserDataFixture {};

TEST_F(GUserCommonTest, EverySetterStoresMarksDirtyAndPostsItsEvent) {
  GUserData& hub = Start();
  GUserCommon& c = hub.DCommon();
  struct Case {
    std::string_view event;
    std::function<void()> set;
    std::function<bool()> check;
  };
  // The scale setter takes the part above 1: 0.4 is stored as 1.4. The other setters store the
  // value they are given.
  const std::vector<Case> cases = {
      {sw::GEventKey::JOYSTICK_HIDE, [&] { c.SetJoyStickHide(true); }, [&] { return c.IsJoyStickHide(); }},
      {sw::GEventKey::JOYSTICK_DIRECTION, [&] { c.SetJoyStickDirection(360); }, [&] { return c.JoyStickDirection() == 360; }},
      {sw::GEventKey::UI_SKILL_BUTTON_UPDATE, [&] { c.SetSkillBtnLeft(false); }, [&] { return !c.IsSkillBtnLeft(); }},
      {sw::GEventKey::UI_SKILL_BUTTON_UPDATE, [&] { c.SetSkillBtnPosition(0.2f); }, [&] { return c.SkillBtnPosition() == 0.2f; }},
      {sw::GEventKey::UI_SKILL_BUTTON_UPDATE, [&] { c.SetSkillBtnAlpha(0.6f); }, [&] { return c.SkillBtnAlphaPecent() == 0.6f; }},
      {sw::GEventKey::UI_SKILL_BUTTON_UPDATE, [&] { c.SetSkillBtnScale(0.4f); }, [&] { return c.SkillBtnScale() == 1.4f; }},
  };
  for (const Case& k : cases) {
    // Longer than the save interval, so the mark left by the previous case, or by the first
    // launch, is gone.
    engine_->RunSeconds(1.1);
    ASSERT_FALSE(c.IsSave);
    EventTap& tap = Tap(k.event);
    k.set();
    EXPECT_TRUE(k.check()) << k.event;
    EXPECT_TRUE(c.IsSave) << k.event;
    EXPECT_EQ(tap.args.size(), 1u) << k.event;
    // Four cases share one event. Removing it after each one keeps earlier taps from piling up on
    // it.
    sw::GEventManager::Instance().DeleteEvent(k.event);
  }
  EXPECT_FLOAT_EQ(c.SkillBtnScalePecent(), 0.4f);
  engine_->RunSeconds(1.1);
  // The text is compared because a float widened to double would be written as 1.399999976158142,
  // not 1.4.
  EXPECT_EQ(Stored("UD_COMMON")["SkillBtnScale"].dump(), "1.4");
}

TEST_F(GUserCommonTest, SettersRefuseWhatTheLoadWouldMendSoASaveLoadsAsItIs) {
  GUserData& hub = Start();
  GUserCommon& c = hub.DCommon();
  GUserAudio& a = hub.DAudio();
  // The first launch marks the common unit dirty; once that is saved, IsSave can show that the
  // refused calls left it alone.
  engine_->RunSeconds(1.1);
  const GUserCommon::UserData before = c.Data;
  const GUserAudio::UserData audioBefore = a.Data;
  EventTap& joystick = Tap(sw::GEventKey::JOYSTICK_DIRECTION);
  EventTap& button = Tap(sw::GEventKey::UI_SKILL_BUTTON_UPDATE);
  struct Case {
    const char* call;
    std::function<void()> set;
  };
  // NAN needs its own case: every comparison with it is false, so a check that only asks for
  // "below 0 or above 1" would let it through.
  const std::vector<Case> refused = {
      {"SetJoyStickDirection", [&] { c.SetJoyStickDirection(0); }},
      {"SetJoyStickDirection", [&] { c.SetJoyStickDirection(-8); }},
      {"SetSkillBtnAlpha", [&] { c.SetSkillBtnAlpha(7); }},
      {"SetSkillBtnAlpha", [&] { c.SetSkillBtnAlpha(NAN); }},
      {"SetSkillBtnPosition", [&] { c.SetSkillBtnPosition(-0.1f); }},
      {"SetSkillBtnScale", [&] { c.SetSkillBtnScale(-1); }},
      {"SetMusicVolume", [&] { a.SetMusicVolume(-2); }},
      {"SetSoundVolume", [&] { a.SetSoundVolume(1.5f); }},
  };
  for (const Case& k : refused) {
    // Several cases expect the same message, so the log is emptied to tie each one to its own
    // call.
    log_.Clear();
    k.set();
    EXPECT_TRUE(Logged(k.call, "refused")) << k.call;
  }
  EXPECT_FALSE(c.IsSave);
  EXPECT_FALSE(a.IsSave);
  EXPECT_TRUE(joystick.args.empty());
  EXPECT_TRUE(button.args.empty());
  EXPECT_EQ(c.ToJson(c.Data), c.ToJson(before));
  EXPECT_EQ(a.ToJson(a.Data), a.ToJson(audioBefore));

  // The edges of every range are taken, saved and loaded without a repair.
  c.SetJoyStickDirection(1);
  c.SetSkillBtnAlpha(0);
  c.SetSkillBtnPosition(1);
  // The lowest scale accepted: -0.5 is stored as 1 - 0.5 = 0.5.
  c.SetSkillBtnScale(-0.5f);
  a.SetMusicVolume(0);
  a.SetSoundVolume(1);
  engine_->RunSeconds(1.1);
  // Taken as a string before the relaunch, since the unit it comes from does not survive it.
  const std::string saved = c.ToJson(c.Data);
  GUserData& again = Start();  // c and a are gone with the old hub
  EXPECT_FALSE(Logged("using its default"));
  EXPECT_EQ(again.DCommon().ToJson(again.DCommon().Data), saved);
  // Still the same day and nothing to mend, so loading leaves the unit unmarked.
  EXPECT_FALSE(again.DCommon().IsSave);
  EXPECT_FLOAT_EQ(again.DAudio().MusicVolume(), 0);
}

TEST_F(GUserCommonTest, OnlyABetterComboIsKeptAndReportedToTheUnlocks) {
  GUserData& hub = Start();
  GUserCommon& c = hub.DCommon();
  EXPECT_TRUE(c.ComboMaxUpdate(50));
  EXPECT_FALSE(c.ComboMaxUpdate(30));
  // An equal combo is not a better one, so it is refused like a lower one.
  EXPECT_FALSE(c.ComboMaxUpdate(50));
  EXPECT_EQ(c.ComboMax(), 50);
  EXPECT_EQ(hub.DUnlock().GetFactorValue(GTable::UnlockFactor::ComboMax), 50);
}

TEST_F(GUserCommonTest, ThePlatformServicesFollowThePlayersSettings) {
  // Set before Start, because the engine is launched with this language. Traditional Chinese is
  // then served with the Simplified texts, as the last check shows.
  language_ = sw::SystemLanguage::ChineseTraditional;
  GUserData& hub = Start();
  GUserCommon& c = hub.DCommon();
  EXPECT_TRUE(sw::PXSDK::IsVibrationOn());
  c.VibrationStateChange();
  EXPECT_FALSE(c.IsVibration());
  EXPECT_TRUE(c.IsSave);
  // The service reports the new state right after the change, with no frame run in between.
  EXPECT_FALSE(sw::PXSDK::IsVibrationOn());
  EXPECT_EQ(sw::PXSDK::TextLanguage(), sw::SystemLanguage::ChineseSimplified);
}

}  // namespace
}  // namespace udtest
