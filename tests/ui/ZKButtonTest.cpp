// The game's button: its click sound goes through the player's sound setting, and its click
// action is one slot.
#include "WidgetFixture.h"
#include "platform/audio/Audio.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "ui/ZKButton.h"

namespace uitest {
namespace {

class ZKButtonTest : public WidgetFixture {
 protected:
  // Set in the constructor because SetUp, which runs after it, reads the flag to decide whether
  // the audio clips are loaded.
  ZKButtonTest() { withClips_ = true; }
  ZKButton& MakeButton(GTable::AudioID sound) {
    sw::UiRect& r = Rect("Button", nullptr, {200, 100});
    r.Object().AddComponent<sw::UiImage>();
    r.Object().AddComponent<sw::UiButton>();
    ZKButton& b = r.Object().AddComponent<ZKButton>();
    b._audioClick = sound;
    Frames();
    return b;
  }
  // The tests click the engine's button on the same object, so each click takes the whole way from
  // there to the sound and ActionClick.
  sw::UiButton& Engine(ZKButton& b) { return *b.Object().GetComponent<sw::UiButton>(); }
  int Voices() { return engine_->GetSystem<sw::Audio>()->ActiveVoices(); }
};

TEST_F(ZKButtonTest, AClickPlaysItsSoundThenRunsTheLastAssignedAction) {
  StartData();
  ZKButton& button = MakeButton(GTable::AudioID::BtnNormal);
  std::string ran;
  button.ActionClick = [&] { ran += "first "; };
  // Assigning replaces the first action instead of adding to it, so one click gives "second "
  // alone.
  button.ActionClick = [&] { ran += "second "; };
  Engine(button).Click();
  EXPECT_EQ(ran, "second ");
  EXPECT_EQ(Voices(), 1);
}

TEST_F(ZKButtonTest, SoundNoneSoundOffAndNoPlayerDataAreSilentButStillClick) {
  ZKButton& early = MakeButton(GTable::AudioID::BtnNormal);
  int clicks = 0;
  early.ActionClick = [&] { ++clicks; };
  Engine(early).Click();  // before the player data exists: silent, and it makes none
  // Asks Running() and not Instance(), through which StartData makes the data; null here shows
  // that the click did not create it.
  EXPECT_EQ(GUserData::Running(), nullptr);

  GUserData& data = StartData();
  ZKButton& silent = MakeButton(GTable::AudioID::None);
  silent.ActionClick = [&] { ++clicks; };
  Engine(silent).Click();
  EXPECT_EQ(Voices(), 0);

  // The early button has a real sound, so its silence now can only come from the player's setting.
  // It clicks twice and the silent one once, which makes 3.
  data.DAudio().SoundStateChange();
  Engine(early).Click();
  EXPECT_EQ(Voices(), 0);
  EXPECT_EQ(clicks, 3);
}

TEST_F(ZKButtonTest, ANonInteractableOrHiddenButtonDoesNotClick) {
  ZKButton& button = MakeButton(GTable::AudioID::None);
  int clicks = 0;
  button.ActionClick = [&] { ++clicks; };
  button.SetInteractable(false);
  EXPECT_FALSE(button.Interactable());
  Engine(button).Click();
  // Made interactable again before hiding, so the second refused click is due to SetShow alone.
  button.SetInteractable(true);
  button.SetShow(false);
  Engine(button).Click();
  EXPECT_EQ(clicks, 0);
  button.SetShow(true);
  Engine(button).Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ZKButtonTest, AnActionMayReplaceItselfOrDestroyTheButton) {
  ZKButton& button = MakeButton(GTable::AudioID::None);
  int later = 0;
  // The slot is overwritten while its old function is still running. The new action counts from
  // the next click, so later is 0 after the first and 1 after the second.
  button.ActionClick = [&] {
    button.ActionClick = [&] { ++later; };
  };
  Engine(button).Click();
  EXPECT_EQ(later, 0);
  Engine(button).Click();
  EXPECT_EQ(later, 1);
  // Taken beforehand, because the button reference must not be used once the object is destroyed;
  // the lookup by number then shows that it is gone.
  const int id = button.Object().InstanceId();
  button.ActionClick = [&] { engine_->Destroy(&button.Object()); };
  Engine(button).Click();
  Frames();
  EXPECT_EQ(sw::FindObjectInstance(id), nullptr);
}

}  // namespace
}  // namespace uitest
