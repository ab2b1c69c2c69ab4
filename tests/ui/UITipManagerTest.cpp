/*
 * Builds a tip manager with a plate and label by hand, then shows two tips in a row to check that
 * the plate's width follows the text and that the second tip restarts the hide delay.
 */
#include "ui/UITipManager.h"

#include "platform/ui/UiText.h"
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
  // The node, plate and text are assigned before the manager first becomes active.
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
  // At 1.2 s the first tip's delay would have run out at 1.0; the second's lasts until 1.6, before
  // the last check at 1.7.
  engine().RunSeconds(0.6);
  EXPECT_TRUE(node.Object().ActiveSelf()) << "the first tip's delay no longer counts";
  engine().RunSeconds(0.5);
  EXPECT_FALSE(node.Object().ActiveSelf());
}

}  // namespace
}  // namespace uitest
