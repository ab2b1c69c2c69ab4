/*
 * Posts the no-touch event with true and false and checks that the blocker node is shown and
 * hidden to match, including after the listening object has been switched off and on.
 */
#include "ui/UINoTouch.h"

#include "platform/ui/UiGraphic.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "WidgetFixture.h"

namespace uitest {
namespace {

class UINoTouchTest : public WidgetFixture {};

TEST_F(UINoTouchTest, TheBlockerFollowsItsEventAndStartsHidden) {
  sw::UiRect& node = Rect("Blocker", nullptr, {1080, 1920});
  node.Object().AddComponent<sw::UiPointerCatcher>();
  sw::SceneObject& object = engine().CreateObject("NoTouch");
  object.SetActive(false);
  // The object stays inactive until _node is set, because the first activation already hides that
  // node.
  object.AddComponent<UINoTouch>()._node = &node.Object();
  object.SetActive(true);
  EXPECT_FALSE(node.Object().ActiveSelf());
  auto& bus = sw::GEventManager::Instance();
  bus.PostEvent(sw::GEventKey::UI_NO_TOUCH, true);
  EXPECT_TRUE(node.Object().ActiveSelf());
  // Switched off and on again, it does not listen twice nor hide what it shows.
  object.SetActive(false);
  object.SetActive(true);
  // A second registration without removal of the first would make this count 2.
  EXPECT_EQ(bus.ActionCount(sw::GEventKey::UI_NO_TOUCH), 1);
  EXPECT_TRUE(node.Object().ActiveSelf());
  bus.PostEvent(sw::GEventKey::UI_NO_TOUCH, false);
  EXPECT_FALSE(node.Object().ActiveSelf());
}

}  // namespace
}  // namespace uitest
