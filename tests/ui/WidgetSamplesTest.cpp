// The widget samples the gallery places: each loads under a canvas without a warning, fills its
// texts from the language table and draws as the golden screenshot shows.
#include "WidgetFixture.h"
#include "platform/render/Window.h"
#include "platform/ui/UiText.h"
#include <map>

#include "support/GoldenImage.h"
#include "ui/UIContentGrid.h"
#include "ui/ZKTextLink.h"

namespace uitest {
namespace {

using WidgetSamplesTest = WidgetFixture;

TEST_F(WidgetSamplesTest, EverySampleLoadsUnderACanvasAndDraws) {
  sw::WindowOptions options;
  options.headless = true;
  auto& window = engine().AddSystem<sw::Window>(options);
  ASSERT_TRUE(window.IsOpen()) << window.Error();
  StartData();
  // Cleared after the player data has started, so the warning check below covers only the loading
  // and first frames of the samples.
  log_.Clear();
  struct Sample {
    const char* name;
    sw::Vec2 at;
  };
  const Sample samples[] = {
      {"WidgetUIBgAdjustMin", {0, 0}},       {"WidgetZKSafeAreaRect", {0, 0}},
      {"WidgetZKText", {0, 800}},            {"WidgetZKTextLink", {0, 680}},
      {"WidgetZKButton", {-250, 520}},       {"WidgetUITypeWritter", {0, 300}},
      {"WidgetUIContentGrid", {-250, -100}}, {"WidgetUIScrollRectLocate", {250, -100}},
      {"WidgetUINetIcon", {0, -700}},        {"WidgetZKHoleImage", {0, 0}},
  };
  std::map<std::string, sw::SceneObject*> made;
  for (const Sample& s : samples) {
    sw::SceneObject* object = engine().Instantiate(std::string("Gallery/") + s.name, &canvas_->Object());
    ASSERT_NE(object, nullptr) << s.name;
    // Only samples anchored to a single point are moved. Where the anchors differ, the rectangle
    // stretches with its parent and the position is an offset from that, so it keeps what its
    // template says.
    if (auto* rect = object->GetComponent<sw::UiRect>(); rect && rect->AnchorMin() == rect->AnchorMax()) {
      rect->SetAnchoredPosition(s.at);
    }
    made[s.name] = object;
  }
  // The hole sits over the button.
  made["WidgetZKHoleImage"]->FindChild("Hole")->GetComponent<sw::UiRect>()->SetAnchoredPosition({-250, 520});
  made["WidgetZKHoleImage"]->FindChild("Tip")->GetComponent<sw::UiRect>()->SetAnchoredPosition({200, 520});
  // Set before the frames run, so that both the size check and the screenshot see seven cells.
  made["WidgetUIContentGrid"]->GetComponent<UIContentGrid>()->UpdateSize(7);
  Frames(2);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log_.Warnings().empty()) << log_.Warnings().front();

  // The name must be one of the samples above: made[] would insert a null object for any other,
  // and the lookup would dereference it.
  auto text = [&](const char* sample, const char* child = nullptr) {
    sw::SceneObject* o = made[sample];
    if (child) o = o->FindChild(child);
    return o->GetComponent<sw::UiText>()->text;
  };
  EXPECT_EQ(text("WidgetZKButton", "Label"), "Press me");
  EXPECT_EQ(text("WidgetZKHoleImage", "Tip"), "Tap the lit area");
  EXPECT_EQ(made["WidgetUIContentGrid"]->GetComponent<sw::UiRect>()->Size(), (sw::Vec2{440, 440}))
      << "the template is drawn at the size its seven cells take";
  auto* link = made["WidgetZKTextLink"]->GetComponent<ZKTextLink>();
  bool anyLink = false;
  // The sample stands 680 above the centre of a 1920-high screen, which is y = 960 - 680 = 280
  // from the top. The x position of the link depends on glyph widths, so the row is searched from
  // 160 to 916 in steps of 4 until a point hits.
  for (float x = 160; x < 920 && !anyLink; x += 4) anyLink = link->LinkAt({x, 960 - 680}) == "rules";
  EXPECT_TRUE(anyLink) << "the link text carries its link";
  EXPECT_TRUE(sw::test::MatchesGolden(window.Surface(), "WidgetSamples"));
}

}  // namespace
}  // namespace uitest
