#include "ui/UITipManager.h"

#include "platform/ui/UiText.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "ui/UINoTouch.h"
#include "ui/ZKText.h"
#include "WidgetFixture.h"

namespace uitest {
namespace {

class UITipManagerTest : public WidgetFixture {};

TEST_F(UITipManagerTest, ATipFitsItsPlateAndANewTipRestartsTheHideDelay) {
  sw::SceneObject& object = engine().CreateObject("Tips");
  object.SetActive(false);
  auto& tips = object.AddComponent<UITipManager>();
  sw::UiRect& node = Rect("TopTip");
  sw::UiRect& plate = Rect("Plate", &node.Object(), {100, 90});
  sw::UiRect& label = Rect("Label", &plate.Object(), {800, 80});
  label.Object().AddComponent<sw::UiText>();
  auto& text = label.Object().AddComponent<ZKText>();
  tips._node_top_tip = &node.Object();
  tips._rect_top_tip_bg = &plate;
  tips._text_top_tip = &text;
  object.SetActive(true);
  ASSERT_EQ(UITipManager::Instance(), &tips);

  tips.ShowTopTip("Short", 1);
  const float shortWidth = plate.Size().x;
  EXPECT_TRUE(node.Object().ActiveSelf());
  EXPECT_FLOAT_EQ(shortWidth, text.PreferredWidth() + UITipManager::kPlatePadding);
  EXPECT_FLOAT_EQ(plate.Size().y, 90);
  engine().RunSeconds(0.6);
  tips.ShowTopTip("A much longer line", 1);
  EXPECT_GT(plate.Size().x, shortWidth);
  engine().RunSeconds(0.6);
  EXPECT_TRUE(node.Object().ActiveSelf()) << "the first tip's delay no longer counts";
  engine().RunSeconds(0.5);
  EXPECT_FALSE(node.Object().ActiveSelf());
}

TEST_F(UITipManagerTest, TheTouchBlockerFollowsItsEventAndStartsHidden) {
  sw::UiRect& node = Rect("Blocker", nullptr, {1080, 1920});
  node.Object().AddComponent<sw::UiPointerCatcher>();
  sw::SceneObject& object = engine().CreateObject("NoTouch");
  object.SetActive(false);
  object.AddComponent<UINoTouch>()._node = &node.Object();
  object.SetActive(true);
  EXPECT_FALSE(node.Object().ActiveSelf());
  auto& bus = sw::GEventManager::Instance();
  bus.PostEvent(sw::GEventKey::UI_NO_TOUCH, true);
  EXPECT_TRUE(node.Object().ActiveSelf());
  // Switched off and on again, it does not listen twice nor hide what it shows.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(bus.ActionCount(sw::GEventKey::UI_NO_TOUCH), 1);
  EXPECT_TRUE(node.Object().ActiveSelf());
  bus.PostEvent(sw::GEventKey::UI_NO_TOUCH, false);
  EXPECT_FALSE(node.Object().ActiveSelf());
}

}  // namespace
}  // namespace uitest
