// The typewriter reveals a label one character per interval.
#include "WidgetFixture.h"
#include "platform/ui/UiText.h"
#include "ui/UITypeWritter.h"

namespace uitest {
namespace {

class UITypeWritterTest : public WidgetFixture {
 protected:
  // The label goes on the writer's own rectangle unless another object is given. A separate object
  // lets a test hide the label while the writer itself stays active.
  UITypeWritter& Writer(sw::SceneObject* labelObject = nullptr) {
    sw::UiRect& r = Rect("Writer", nullptr, {600, 200});
    sw::SceneObject& on = labelObject ? *labelObject : r.Object();
    label_ = &on.AddComponent<sw::UiText>();
    auto& writer = r.Object().AddComponent<UITypeWritter>();
    writer._text = label_;
    writer._interval_time = 0.1f;  // six frames of 1/60 s
    return writer;
  }
  // The visible-character limit after each of `steps` intervals (-1: all).
  std::vector<int> Steps(int steps) {
    std::vector<int> seen;
    for (int i = 0; i < steps; ++i) {
      // Read before the frames run, so the first value is the limit at the moment of the call, and
      // the wait after the last read goes unrecorded.
      seen.push_back(label_->maxVisibleCharacters);
      Frames(6);
    }
    return seen;
  }
  sw::UiText* label_ = nullptr;
};

TEST_F(UITypeWritterTest, RevealsOneCharacterPerIntervalThenShowsAll) {
  UITypeWritter& writer = Writer();
  writer.StartAni("a<b>b</b>c");
  EXPECT_EQ(label_->text, "a<b>b</b>c");
  EXPECT_FALSE(writer.IsComplete());
  // Three characters count, a, b and c. The limit climbs 0, 1, 2 and then becomes -1 rather than
  // 3, and the fifth read shows that it stays there.
  EXPECT_EQ(Steps(5), (std::vector<int>{0, 1, 2, -1, -1})) << "markup does not count";
  EXPECT_TRUE(writer.IsComplete());
}

TEST_F(UITypeWritterTest, EmptyTextCompletesOnTheFirstStepAndEndAniShowsAllNext) {
  UITypeWritter& writer = Writer();
  writer.StartAni("");
  // No frame has run yet: the writer counts as complete while the limit is still 0, and -1 follows
  // one interval later.
  EXPECT_TRUE(writer.IsComplete());
  EXPECT_EQ(Steps(2), (std::vector<int>{0, -1}));

  writer.StartAni("longer text");
  Frames(6);
  EXPECT_EQ(label_->maxVisibleCharacters, 1);
  writer.EndAni();
  Frames(6);
  EXPECT_EQ(label_->maxVisibleCharacters, -1);
  writer.StartAni("again");  // a new text starts over
  EXPECT_EQ(Steps(2), (std::vector<int>{0, 1}));
}

TEST_F(UITypeWritterTest, WaitsForAHiddenLabelAndResumesAnInterruptedReveal) {
  sw::UiRect& labelRect = Rect("Label");
  labelRect.Object().SetActive(false);
  UITypeWritter& writer = Writer(&labelRect.Object());
  writer.StartAni("abc");
  Frames(30);
  EXPECT_EQ(label_->maxVisibleCharacters, 0) << "nothing revealed while the label is hidden";
  labelRect.Object().SetActive(true);
  // One frame lets the reveal start; the limit is still 0 after it, and the first character needs
  // a full interval more.
  Frames(1);
  EXPECT_EQ(Steps(1), (std::vector<int>{0}));
  EXPECT_EQ(label_->maxVisibleCharacters, 1);

  writer.Object().SetActive(false);  // cut short: starts over when enabled again
  Frames(30);
  writer.Object().SetActive(true);
  // The limit had reached 1 before the cut, so the leading 0 proves a restart and not a
  // continuation.
  EXPECT_EQ(Steps(4), (std::vector<int>{0, 1, 2, -1}));

  writer.StartAni("abc");
  Frames(12);  // the last character is up and the last wait under way
  writer.Object().SetActive(false);
  // Only two of the three intervals have run, and no frame runs after the switch-off, so the -1
  // comes from disabling the writer and not from time passing.
  EXPECT_EQ(label_->maxVisibleCharacters, -1) << "a finished reveal shows all when cut short";
}

}  // namespace
}  // namespace uitest
