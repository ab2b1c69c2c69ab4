// Clicks on a label's links raise the link's id.
#include "WidgetFixture.h"
#include "platform/device/Input.h"
#include "platform/ui/UiText.h"
#include "ui/ZKTextLink.h"

namespace uitest {
namespace {

using ZKTextLinkTest = WidgetFixture;

// The label's rectangle is centred on a 1080 x 1920 screen, so both clicks land inside it and only
// the position along the text tells them apart.
TEST_F(ZKTextLinkTest, AClickOnALinkRaisesItsIdAndAClickBesideItNothing) {
  sw::UiRect& r = Rect("Terms", nullptr, {800, 100});  // centred: x 140..940, y 910..1010 on screen
  auto& label = r.Object().AddComponent<sw::UiText>();
  label.text = "<link=terms>Terms</link> and more";
  auto& link = r.Object().AddComponent<ZKTextLink>();
  std::vector<std::string> clicked;
  link.OnClick.AddListener([&](std::string id) { clicked.push_back(id); });
  Frames();

  // The first point is 10 units in from the left edge at 140, over the linked word; the second is
  // still short of the right edge at 940, past the words.
  const sw::Vec2 onLink{150, 930}, besideLinks{900, 930};
  ASSERT_EQ(link.LinkAt(onLink), "terms");
  for (sw::Vec2 at : {onLink, besideLinks}) {
    // A click is a press and a release of the same pointer at one point, both queued before the
    // frames that handle them.
    engine().Input().Push(sw::PointerEvent{sw::PointerPhase::Down, at, 0});
    engine().Input().Push(sw::PointerEvent{sw::PointerPhase::Up, at, 0});
    Frames();
  }
  EXPECT_EQ(clicked, (std::vector<std::string>{"terms"}));
}

}  // namespace
}  // namespace uitest
