#include "ui/UILevelTip.h"

#include "WidgetFixture.h"

namespace uitest {
namespace {

class UILevelTipTest : public WidgetFixture {};

TEST_F(UILevelTipTest, HidingCallsOffAShowStillWaiting) {
  StartData();
  sw::SceneObject* root = engine().Instantiate("UI/UILevelTip", &canvas_->Object());
  ASSERT_NE(root, nullptr);
  auto* tip = root->GetComponent<UILevelTip>();
  sw::SceneObject* node = tip->_node.Get();
  EXPECT_FALSE(node->ActiveSelf()) << "hidden when first enabled";
  // A quick load: the next scene is ready before the tip was due.
  tip->Show();
  engine().RunSeconds(0.1);
  tip->Hide();
  engine().RunSeconds(1.5);
  EXPECT_FALSE(node->ActiveSelf());
  // Shown, then hidden 0.7 s after Hide.
  tip->Show();
  engine().RunSeconds(0.35);
  ASSERT_TRUE(node->ActiveSelf());
  tip->Hide();
  engine().RunSeconds(0.65);
  EXPECT_TRUE(node->ActiveSelf());
  engine().RunSeconds(0.1);
  EXPECT_FALSE(node->ActiveSelf());
}

}  // namespace
}  // namespace uitest
