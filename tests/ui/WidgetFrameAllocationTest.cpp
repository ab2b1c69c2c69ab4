// Widgets that work every frame (a hole cover being drawn, a list scrolling to a row, a typewriter
// revealing its text) allocate nothing once warm. This program counts every allocation.
#include <atomic>

#include "WidgetFixture.h"
#include "platform/render/Window.h"
#include "platform/ui/UiText.h"
#include "support/CountingNew.h"
#include "ui/UIScrollRectLocate.h"
#include "ui/UITypeWritter.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_count{0};
}  // namespace

void CountAllocation(std::size_t) {
  if (g_counting.load(std::memory_order_relaxed)) g_count.fetch_add(1, std::memory_order_relaxed);
}

namespace uitest {
namespace {

using WidgetFrameAllocationTest = WidgetFixture;

TEST_F(WidgetFrameAllocationTest, BusyWidgetsAllocateNothingPerFrame) {
  sw::WindowOptions options;
  options.headless = true;
  ASSERT_TRUE(engine().AddSystem<sw::Window>(options).IsOpen());
  sw::SceneObject* hole = engine().Instantiate("Gallery/WidgetZKHoleImage", &canvas_->Object());
  sw::SceneObject* list = engine().Instantiate("Gallery/WidgetUIScrollRectLocate", &canvas_->Object());
  sw::SceneObject* writer = engine().Instantiate("Gallery/WidgetUITypeWritter", &canvas_->Object());
  ASSERT_TRUE(hole && list && writer);
  auto* locate = list->GetComponent<UIScrollRectLocate>();
  auto* typewriter = writer->GetComponentInChildren<UITypeWritter>();
  // Without player data the labels wait; the typewriter gets a text of its own.
  const std::string text = "Footsteps echo from deep in the corridor";
  writer->GetComponentInChildren<sw::UiText>()->text = text;
  Frames(5);  // warm: every glyph drawn once
  typewriter->_interval_time = 1.0f / 60;
  typewriter->StartAni(text);
  int ended = 0;
  locate->VerticaLocateReverseMove(-800, [&ended] { ++ended; });  // over 60 frames at most
  Frames(2);

  g_count = 0;
  g_counting = true;
  Frames(24);
  g_counting = false;
  EXPECT_EQ(g_count.load(), 0);
  EXPECT_TRUE(locate->IsInMove()) << "the move was under way while counting";
  EXPECT_FALSE(typewriter->IsComplete()) << "so was the reveal";
}

}  // namespace
}  // namespace uitest
