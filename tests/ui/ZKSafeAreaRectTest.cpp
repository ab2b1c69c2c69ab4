// The safe-area panel takes the device's safe area as its anchors.
#include "WidgetFixture.h"
#include "ui/ZKSafeAreaRect.h"

namespace uitest {
namespace {

using ZKSafeAreaRectTest = WidgetFixture;

TEST_F(ZKSafeAreaRectTest, AnchorsBecomeTheSafeAreaWithYUp) {
  engine().Device().SetScreen(1080, 2400);
  engine().Device().SetSafeArea({0, 120, 1080, 2200});  // top-left origin: 120 px notch, 80 px bar
  sw::UiRect& panel = Rect("Safe");
  panel.Object().SetActive(false);
  panel.SetAnchors({0, 0}, {1, 1});
  panel.SetSizeDelta({});
  panel.Object().AddComponent<ZKSafeAreaRect>();
  panel.Object().SetActive(true);
  EXPECT_NEAR(panel.AnchorMin().x, 0, 1e-6);
  EXPECT_NEAR(panel.AnchorMin().y, 80.0f / 2400, 1e-6);
  EXPECT_NEAR(panel.AnchorMax().x, 1, 1e-6);
  EXPECT_NEAR(panel.AnchorMax().y, 2280.0f / 2400, 1e-6);
}

}  // namespace
}  // namespace uitest
