/*
 * Feeds pointer events at screen positions through the UI event system and checks which receiver
 * got them, by its recorded log or by a click counter. Push queues one event and Frame lets the
 * event system handle what is queued; a Tap leaves "down up click" in the log of a receiver that
 * takes it. Logs are not cleared between the steps of a test, so later checks include earlier
 * events and the order of steps matters.
 */
#include "platform/ui/UiTestKit.h"
#include "platform/audio/Audio.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMask.h"

namespace sw::test {
namespace {

class UiPointerRoutingTest : public UiFixture {
 protected:
  UiButton& Button(const std::string& name, SceneObject* parent, Vec2 position, Vec2 size, int* clicks) {
    UiRect& r = Rect(name, parent, position, size);
    r.Object().AddComponent<UiImage>();
    auto& b = r.Object().AddComponent<UiButton>();
    // The listener holds the pointer, so the counter has to outlive the button's clicks.
    b.onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(UiPointerRoutingTest, TheTopmostGraphicTakesThePointer) {
  RecordingReceiver& under = Target("Under", nullptr, {0, 0}, {200, 200});
  RecordingReceiver& over = Target("Over", nullptr, {50, 0}, {200, 200});  // later sibling draws on top
  RecordingReceiver& child = Target("Child", &under.Object(), {-60, 0}, {40, 40});
  Tap(Screen({100, 0}));  // only Over covers it
  Tap(Screen({0, 0}));    // both: Over wins
  // x = -80 is exactly the child's left edge, -60 - 20, which counts as inside, and it is left of
  // Over, which starts at -50.
  Tap(Screen({-80, 0}));  // Under and its child: the child is drawn after its parent
  EXPECT_EQ(over.Joined(), "down up click down up click");
  EXPECT_EQ(child.Joined(), "down up click");
  EXPECT_EQ(under.Joined(), "");
}

TEST_F(UiPointerRoutingTest, ClickMaySetUpEngineSystemsWhileTheEventSystemRuns) {
  // The first click of a scene without player data brings up the audio player, as game code does.
  struct Extra : EngineSystem {};
  int clicks = 0;
  UiButton& b = Button("Play", nullptr, {0, 0}, {200, 100}, &clicks);
  bool usable = false;
  // Runs in the middle of event dispatch. Five systems are added on the first click and four on
  // the second, so a loop over the engine's systems has to survive their number growing under it.
  b.onClick.AddListener([&] {
    Engine& e = Engine::Get();
    if (!e.GetSystem<Audio>()) e.AddSystem<Audio>(false);
    for (int i = 0; i < 4; ++i) e.AddSystem<Extra>();
    usable = e.GetSystem<Audio>() && !e.GetSystem<Audio>()->HasDevice();
  });
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(usable);
  Tap(Screen({0, 0}));
  Frame();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(engine().GetSystem<UiEventSystem>(), events_);
}

TEST_F(UiPointerRoutingTest, HigherCanvasesAndLaterCanvasesAreOnTop) {
  RecordingReceiver& base = Target("Base", nullptr, {0, 0}, {200, 200});
  Canvas& low = MakeCanvas("Low", -1);
  RecordingReceiver& lowTarget = Target("LowTarget", &low.Object(), {0, 0}, {200, 200});
  Tap(Screen({0, 0}));
  EXPECT_EQ(base.events.size(), 3u) << "sorting order 0 is above -1 although created first";
  EXPECT_TRUE(lowTarget.events.empty());

  Canvas& same = MakeCanvas("Same", 0);
  RecordingReceiver& sameTarget = Target("SameTarget", &same.Object(), {0, 0}, {200, 200});
  Tap(Screen({0, 0}));
  EXPECT_EQ(sameTarget.Joined(), "down up click") << "equal keys: the later canvas is on top";
  EXPECT_EQ(base.events.size(), 3u);

  same.Object().SetActive(false);
  Tap(Screen({0, 0}));
  EXPECT_EQ(base.events.size(), 6u) << "an inactive canvas takes nothing";
}

TEST_F(UiPointerRoutingTest, ANonInteractableControlTakesNothingButStillCovers) {
  // A sibling of the button, not an ancestor, so events the button refuses do not reach it. In the
  // next test the receiver is the button's parent and does get them.
  RecordingReceiver& behind = Target("Behind", nullptr, {0, 0}, {300, 300});
  int clicks = 0;
  UiButton& button = Button("Button", nullptr, {0, 0}, {100, 100}, &clicks);
  button.SetInteractable(false);
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(behind.Joined(), "") << "the button's graphic is on top of the receiver behind it";

  button.SetInteractable(true);
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  button.SetEnabled(false);
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1) << "a disabled button takes nothing";
}

TEST_F(UiPointerRoutingTest, ANonInteractableControlPassesEventsToItsAncestors) {
  RecordingReceiver& panel = Target("Panel", nullptr, {0, 0}, {300, 300});
  int clicks = 0;
  UiButton& button = Button("Button", &panel.Object(), {0, 0}, {100, 100}, &clicks);
  // The pointer still hits the button's graphic; the search for a taker then goes up the parents
  // and finds the panel.
  button.SetInteractable(false);
  Tap(Screen({0, 0}));
  EXPECT_EQ(panel.Joined(), "down up click");
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerRoutingTest, MasksKeepPointersOutsideThemFromTheirChildren) {
  UiRect& viewport = Rect("Viewport", nullptr, {0, 0}, {100, 100});
  viewport.Object().AddComponent<UiMask>();
  RecordingReceiver& behind = Target("Behind", nullptr, {0, 0}, {400, 400});
  behind.Object().SetSiblingIndex(0);  // drawn first, under the viewport
  // Reaches 150 to each side while the mask ends at 50, so x = 120 is on the child but masked
  // away, and x = 20 is inside both.
  RecordingReceiver& wide = Target("Wide", &viewport.Object(), {0, 0}, {300, 60});
  Tap(Screen({120, 0}));  // on the wide child, outside the mask
  Tap(Screen({20, 0}));   // inside both
  EXPECT_EQ(wide.Joined(), "down up click");
  EXPECT_EQ(behind.Joined(), "down up click") << "outside the mask the point falls through to what is under it";
}

TEST_F(UiPointerRoutingTest, AMaskFiltersTheGraphicOnItsOwnObjectToo) {
  // A mask that lets nothing through: its own image takes no pointer either.
  struct ClosedMask : UiMask {
    bool Accepts(Vec2) const override { return false; }
  };
  RecordingReceiver& behind = Target("Behind", nullptr, {0, 0}, {400, 400});
  RecordingReceiver& masked = Target("Masked", nullptr, {0, 0}, {100, 100});
  // The mask sits on the receiver's own object, so the first tap goes through to Behind and the
  // second, with the mask disabled, to Masked; each log holds one tap.
  auto& mask = masked.Object().AddComponent<ClosedMask>();
  Tap(Screen({0, 0}));
  mask.SetEnabled(false);
  Tap(Screen({0, 0}));
  EXPECT_EQ(behind.Joined(), "down up click");
  EXPECT_EQ(masked.Joined(), "down up click") << "a disabled mask filters nothing";
}

TEST_F(UiPointerRoutingTest, CanvasGroupsLetPointersThroughOrDisableTheirControls) {
  RecordingReceiver& below = Target("Below", nullptr, {0, 0}, {300, 300});
  UiRect& overlay = Rect("Overlay", nullptr, {0, 0}, {300, 300});
  overlay.Object().AddComponent<UiImage>();
  auto& group = overlay.Object().AddComponent<UiCanvasGroup>();
  int clicks = 0;
  Button("Button", &overlay.Object(), {0, 0}, {100, 100}, &clicks);

  group.blocksRaycasts = false;
  Tap(Screen({0, 0}));
  EXPECT_EQ(below.Joined(), "down up click") << "neither the overlay nor its button block";
  EXPECT_EQ(clicks, 0);

  // Blocking again but not interactable: the button's image is hit, the button refuses the click,
  // and Below is a sibling of the overlay, so it gets nothing.
  group.blocksRaycasts = true;
  group.interactable = false;
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 0) << "the group makes its button non-interactable";
  EXPECT_EQ(below.events.size(), 3u) << "but its graphics still cover what is below";

  group.interactable = true;
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerRoutingTest, ADragStaysWithItsReceiverOutsideIt) {
  RecordingReceiver& stick = Target("Stick", nullptr, {0, 0}, {100, 100});
  Push(PointerPhase::Down, Screen({0, 0}));
  // This move passes the drag threshold and gives both a begin and a drag; the one in the next
  // frame gives a drag alone, even though it is far off the receiver.
  Push(PointerPhase::Move, Screen({30, 0}));
  Frame();
  Push(PointerPhase::Move, Screen({400, 300}));  // far outside
  Push(PointerPhase::Up, Screen({400, 300}));
  Frame();
  EXPECT_EQ(stick.Joined(), "down begin drag drag up end") << "no click: the pointer lifted elsewhere";
  ASSERT_EQ(stick.positions.size(), 6u);
  // Entry 3 is the second drag: down, begin, drag, drag. The position arrives unclamped.
  EXPECT_EQ(stick.positions[3], Screen({400, 300}));
}

TEST_F(UiPointerRoutingTest, AClickNeedsTheUpOverTheSameReceiver) {
  RecordingReceiver& a = Target("A", nullptr, {-100, 0}, {100, 100});
  RecordingReceiver& b = Target("B", nullptr, {100, 0}, {100, 100});
  // Without kDrag no drag begins, so a move of 200 units leaves the press in place and the click
  // depends on where the pointer is lifted.
  a.kinds = b.kinds = UiPointerReceiver::kPress | UiPointerReceiver::kClick;
  Push(PointerPhase::Down, Screen({-100, 0}));
  Push(PointerPhase::Move, Screen({100, 0}));
  Push(PointerPhase::Up, Screen({100, 0}));
  Frame();
  EXPECT_EQ(a.Joined(), "down up");
  EXPECT_EQ(b.Joined(), "");
  // Leaving and coming back still clicks.
  Push(PointerPhase::Down, Screen({-100, 0}));
  Push(PointerPhase::Move, Screen({100, 0}));
  Push(PointerPhase::Move, Screen({-90, 0}));
  Push(PointerPhase::Up, Screen({-90, 0}));
  Frame();
  EXPECT_EQ(a.Joined(), "down up down up click");
}

TEST_F(UiPointerRoutingTest, DraggingPastTheThresholdHandsThePointerToTheDragReceiver) {
  RecordingReceiver& list = Target("List", nullptr, {0, 0}, {400, 400});
  // The list takes drags but no presses, so the button gets the press while the list waits for a
  // drag; its log has no down or up for that reason.
  list.kinds = UiPointerReceiver::kDrag;
  int clicks = 0;
  Button("Item", &list.Object(), {0, 0}, {100, 100}, &clicks);

  Push(PointerPhase::Down, Screen({0, 0}));
  Push(PointerPhase::Move, Screen({0, 5}));  // a tremble below the threshold
  Push(PointerPhase::Up, Screen({0, 5}));
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list.Joined(), "");

  Push(PointerPhase::Down, Screen({0, 0}));
  // Past the threshold the list takes over: this move gives begin and drag, the next a drag, and
  // lifting gives end. The button's press is dropped, so its count stays at 1.
  Push(PointerPhase::Move, Screen({0, 30}));
  Push(PointerPhase::Move, Screen({0, 40}));
  Push(PointerPhase::Up, Screen({0, 40}));
  Frame();
  EXPECT_EQ(clicks, 1) << "the press was cancelled by the drag";
  EXPECT_EQ(list.Joined(), "begin drag drag end");
}

TEST_F(UiPointerRoutingTest, PointersAreTrackedApartAndSurviveTheirReceiverGoing) {
  RecordingReceiver& left = Target("Left", nullptr, {-200, 0}, {100, 100});
  RecordingReceiver& right = Target("Right", nullptr, {200, 0}, {100, 100});
  Push(PointerPhase::Down, Screen({-200, 0}), 1);
  Push(PointerPhase::Down, Screen({200, 0}), 2);
  // A move of 10 starts pointer 1's drag while pointer 2 taps in the same frame; the missing Up is
  // what leaves pointer 1 captured.
  Push(PointerPhase::Move, Screen({-190, 0}), 1);
  Push(PointerPhase::Up, Screen({200, 0}), 2);
  Frame();
  EXPECT_EQ(left.Joined(), "down begin drag");
  EXPECT_EQ(right.Joined(), "down up click");
  EXPECT_TRUE(events_->IsPointerCaptured(1));
  // From here the reference left must not be used. The remaining events of pointer 1 have no
  // receiver, yet its capture must be gone once its Up has been handled.
  engine().Destroy(&left.Object());
  Frame();
  Push(PointerPhase::Move, Screen({-180, 0}), 1);
  Push(PointerPhase::Up, Screen({-180, 0}), 1);
  Frame();
  EXPECT_FALSE(events_->IsPointerCaptured(1));
}

TEST_F(UiPointerRoutingTest, ButtonsTintWhilePressedAndWhenDisabled) {
  int clicks = 0;
  UiButton& button = Button("Button", nullptr, {0, 0}, {100, 100}, &clicks);
  UiGraphic& image = *button.TargetGraphic();
  Push(PointerPhase::Down, Screen({0, 0}));
  Frame();
  EXPECT_EQ(image.Tint(), button.pressedColor);
  Push(PointerPhase::Up, Screen({0, 0}));
  Frame();
  EXPECT_EQ(image.Tint(), button.normalColor);
  // The tint changes with the call itself, with no frame in between, unlike the pressed colour,
  // which waits for the queued event to be handled.
  button.SetInteractable(false);
  EXPECT_EQ(image.Tint(), button.disabledColor);
}

}  // namespace
}  // namespace sw::test
