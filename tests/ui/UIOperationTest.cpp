/*
 * Runs the skill button from its real template, feeding it pointer and key input as well as events
 * on the shared bus. Player settings reach the button through the user data, while the cool-down,
 * icon and battle visibility arrive as events. Accepted presses and cool-down ends go back out on
 * the same bus, where a recorder counts them. Input is queued and takes effect when frames run, so
 * the helpers step frames themselves, and those frames count towards a running cool-down.
 */
#include "ui/UIOperation.h"

#include <string>

#include "WidgetFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiImage.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "ui/UIBackKey.h"
#include "ui/ZKButton.h"

namespace uitest {
namespace {

using sw::Vec2;

struct SkillRecorder : sw::ZKEventHandle {
  int clicks = 0;
  int cdEnds = 0;
  // Called once per test from SetUp; a second call could subscribe the same handlers again and
  // spoil the counts.
  void Listen() {
    auto& bus = sw::GEventManager::Instance();
    bus.AddAction(sw::GEventKey::UI_CLICK_SKILL, sw::ZKAction(this, &SkillRecorder::OnClick));
    bus.AddAction(sw::GEventKey::UI_SKILL_CD_END, sw::ZKAction(this, &SkillRecorder::OnCdEnd));
  }
  void OnClick() { ++clicks; }
  void OnCdEnd() { ++cdEnds; }
};

// The skill button as the battle scene has it, from its template.
class UIOperationTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    engine().AddSystem<UIBackKey>();
    data_ = &StartData();
    sw::SceneObject* root = engine().Instantiate("UI/UIOperation");
    ASSERT_NE(root, nullptr);
    op_ = root->GetComponent<UIOperation>();
    ASSERT_NE(op_, nullptr);
    button_ = op_->_btnSkill.Get();
    ASSERT_NE(button_, nullptr);
    recorder_.Listen();
    Frames(2);
  }

  // Averages two opposite corners, which gives the centre whatever the pivot and scale, so taps
  // still hit after the button has been moved.
  Vec2 ButtonCentre() {
    Vec2 c[4];
    button_->Rect()->ScreenCorners(c);
    return (c[0] + c[2]) * 0.5f;
  }
  // Press and release go into separate frames, so one tap takes two frames.
  void Tap() {
    const Vec2 at = ButtonCentre();
    engine().Input().Push(sw::PointerEvent{sw::PointerPhase::Down, at, 0});
    Frames(1);
    engine().Input().Push(sw::PointerEvent{sw::PointerPhase::Up, at, 0});
    Frames(1);
  }
  // Both key events go into the same frame, so one press of the space bar takes one frame.
  void Space() {
    engine().Input().Push(sw::KeyEvent{true, "Space"});
    engine().Input().Push(sw::KeyEvent{false, "Space"});
    Frames(1);
  }
  sw::UiImage& Cover() { return *op_->_skillCD.Get(); }

  GUserData* data_ = nullptr;
  UIOperation* op_ = nullptr;
  ZKButton* button_ = nullptr;
  // Googletest builds a new fixture for each test, so the counts start at 0.
  SkillRecorder recorder_;
};

TEST_F(UIOperationTest, TheButtonSitsWhereThePlayerSetsIt) {
  struct Case {
    bool left;
    float position;
    Vec2 anchor, pivot, anchored;
    float screenX;  // the centre, with the default scale of 1.4 about the pivot
  };
  const Case cases[] = {
      {true, 0, {0, 0}, {0, 0.5f}, {30, 350}, 30 + 80 * 1.4f},
      {true, 1, {0, 0}, {0, 0.5f}, {30, 750}, 30 + 80 * 1.4f},
      {false, 0, {1, 0}, {1, 0.5f}, {-30, 350}, 1080 - 30 - 80 * 1.4f},
      {false, 1, {1, 0}, {1, 0.5f}, {-30, 750}, 1080 - 30 - 80 * 1.4f},
  };
  GUserCommon& common = data_->DCommon();
  for (const Case& c : cases) {
    const std::string what = std::string(c.left ? "left" : "right") + " at " + std::to_string(c.position);
    common.SetSkillBtnLeft(c.left);
    common.SetSkillBtnPosition(c.position);
    Frames(1);
    sw::UiRect& rect = *button_->Rect();
    EXPECT_EQ(rect.AnchorMin(), c.anchor) << what;
    EXPECT_EQ(rect.AnchorMax(), c.anchor) << what;
    EXPECT_EQ(rect.Pivot(), c.pivot) << what;
    EXPECT_EQ(rect.AnchoredPosition(), c.anchored) << what;
    // The pivot lies on the button's outer edge, 30 from the screen side. Half its width, 80,
    // grows to 112 at scale 1.4, which puts the centre at x = 142 on the left or 938 on the right.
    // Anchored y counts up from the bottom and screen y down from the top, so 350 becomes 1570.
    const Vec2 centre = ButtonCentre();
    EXPECT_NEAR(centre.x, c.screenX, 0.01f) << what;
    EXPECT_NEAR(centre.y, 1920 - c.anchored.y, 0.01f) << what;
  }
  common.SetSkillBtnScale(0.2f);
  common.SetSkillBtnAlpha(0.5f);
  // The setting 0.2 gives a scale of 1.2, not 0.2, whereas alpha is used as it is. Both apply
  // without a frame in between.
  EXPECT_EQ(button_->Object().LocalScale(), (Vec2{1.2f, 1.2f}));
  EXPECT_FLOAT_EQ(op_->_skillAlpha.Get()->alpha, 0.5f);
}

TEST_F(UIOperationTest, ACoolDownRefusesPressesShrinksOnTheGameClockAndEndsOnce) {
  Tap();
  Space();
  EXPECT_EQ(recorder_.clicks, 2) << "a ready button takes taps and the space bar";
  EXPECT_FALSE(Cover().Object().ActiveSelf());

  sw::GEventManager::Instance().PostEvent(sw::GEventKey::UI_SKILL_START_CD, 1.0f);
  EXPECT_TRUE(Cover().Object().ActiveSelf());
  EXPECT_FLOAT_EQ(Cover().fillAmount, 1);
  Tap();
  Space();
  EXPECT_EQ(recorder_.clicks, 2);
  // Tap and Space above took 3 frames, so 31 have passed since the start: at 1/60 s each about
  // 0.517 s, leaving a fill near 0.483.
  Frames(28);  // half a second with the press frames
  EXPECT_NEAR(Cover().fillAmount, 0.5f, 0.02f);

  data_->DTime().Pause();
  const float held = Cover().fillAmount;
  // 90 frames are 1.5 s, longer than the whole cool-down, so a clock that ran on would have ended
  // it.
  Frames(90);
  EXPECT_FLOAT_EQ(Cover().fillAmount, held) << "a paused game holds the cool-down";
  data_->DTime().Resume();

  // This brings the unpaused total to 60 frames, the edge of the full second; the end falls within
  // the next two.
  Frames(29);
  EXPECT_TRUE(op_->IsInSkillCD());
  Frames(2);
  EXPECT_FALSE(op_->IsInSkillCD());
  EXPECT_FALSE(Cover().Object().ActiveSelf());
  // Half a second more gives a repeated end event time to show up in the count.
  Frames(30);
  EXPECT_EQ(recorder_.cdEnds, 1);
  Tap();
  Space();
  EXPECT_EQ(recorder_.clicks, 4);
}

TEST_F(UIOperationTest, TheIconTheBattleHideAndShowAndScreensAbove) {
  sw::UiImage& icon = *op_->_skillIcon.Get();
  EXPECT_FALSE(icon.Enabled()) << "no icon before the skill names one";
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::UI_SKILL_ICON_UPDATE, std::string("wpn_blade"));
  EXPECT_TRUE(icon.Enabled());
  EXPECT_EQ(icon.sprite, "wpn_blade");

  sw::GEventManager::Instance().PostEvent(sw::GEventKey::UI_BATTLE_HIDE);
  EXPECT_FALSE(op_->_node.Get()->ActiveSelf());
  Space();
  EXPECT_EQ(recorder_.clicks, 0) << "a hidden button takes no key";
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::UI_BATTLE_SHOW);
  Space();
  EXPECT_EQ(recorder_.clicks, 1);

  sw::UiRect& screen = sw::UiRect::Create("Screen");
  // The catcher covers the button from a canvas with a higher sorting order, and the key is
  // refused although the button itself is still active.
  screen.Object().AddComponent<sw::Canvas>().sortingOrder = 50;
  screen.Object().AddComponent<sw::UiPointerCatcher>();
  Frames(1);
  Space();
  EXPECT_EQ(recorder_.clicks, 1) << "nor does one under a screen";
}

}  // namespace
}  // namespace uitest
