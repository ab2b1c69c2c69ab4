/*
 * Drives the error console through a running engine: log calls and pushed pointer events go in,
 * and its entry list, visibility and rectangles are checked. The fixture places one console in the
 * scene and runs a frame before the test body, so a test starts with a console that is adopted but
 * still closed. An error logged on the test thread shows at once, while one from a worker thread,
 * like pointer input, needs a further frame.
 */
#include "shell/ZKBugLog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/ui/Canvas.h"
#include "platform/core/Log.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventSystem.h"
#include "shell/ShellFixture.h"

namespace {

class ZKBugLogTest : public sw::test::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // The threshold is static state that outlives the test, so TearDown sets Warning again for the
    // tests that follow.
    sw::Log::SetStderrThreshold(sw::LogLevel::Error);
    engine().AddSystem<sw::UiEventSystem>();
    // A scene places the console; the singleton adopts it.
    engine().CreateObject("Console").AddComponent<ZKBugLog>();
    engine().RunFrames(1);
    bug_ = ZKBugLog::Instance();
  }
  void TearDown() override {
    ShellFixture::TearDown();
    sw::Log::SetStderrThreshold(sw::LogLevel::Warning);
  }
  // Presses and releases the pointer over a rectangle's centre.
  void Tap(const sw::UiRect& rect) {
    sw::Vec2 corners[4];
    rect.ScreenCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre.
    sw::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    // Both events are queued before the frame runs, so that one frame handles the whole click, and
    // the equal positions keep it from being a drag.
    engine().Input().Push(sw::PointerEvent{sw::PointerPhase::Down, centre, 0});
    engine().Input().Push(sw::PointerEvent{sw::PointerPhase::Up, centre, 0});
    engine().RunFrames(1);
  }
  // Not owned: the component belongs to the Console object in the engine's scene.
  ZKBugLog* bug_ = nullptr;
};

TEST_F(ZKBugLogTest, OnlyErrorsOpenTheConsole) {
  ASSERT_NE(bug_, nullptr);
  sw::Log::Info("an ordinary message");
  sw::Log::Warning("a warning");
  bug_->OnLogCallback("a plain log", "", ZKBugLog::LogType::Log);
  engine().RunFrames(1);
  EXPECT_FALSE(bug_->IsVisible());
  EXPECT_TRUE(bug_->Entries().empty());

  // No frame runs between this call and the checks, so they also prove that an error on the test
  // thread is listed immediately.
  sw::Log::Error("boom");
  EXPECT_TRUE(bug_->IsVisible());
  ASSERT_EQ(bug_->Entries().size(), 1u);
  EXPECT_EQ(bug_->Entries()[0], "boom\n");
}

// Reads the console's 101st entry in its update, which a short console does not have.
class FaultyComponent : public sw::Component {
 protected:
  void OnUpdate(float) override { (void)ZKBugLog::Instance()->TestError(); }
};

TEST_F(ZKBugLogTest, AFaultInAComponentHookReachesTheLogAndTheConsole) {
  std::vector<std::pair<sw::LogLevel, std::string>> heard;
  int sink = sw::Log::AddSink([&](sw::LogLevel level, std::string_view text) { heard.emplace_back(level, text); });
  // Starting from a closed console means that only the fault can make it visible at the end.
  bug_->Close();
  engine().CreateObject("Faulty").AddComponent<FaultyComponent>();
  EXPECT_THROW(engine().RunFrames(1), std::out_of_range) << "the fault still ends the frame";
  // The sink writes to a local vector by reference, so it has to go before that vector does.
  sw::Log::RemoveSink(sink);
  EXPECT_TRUE(engine().FaultReported());
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, sw::LogLevel::Fault);
  // The fixture already ran frame 1, so the fault falls in frame 2.
  EXPECT_NE(heard[0].second.find("frame 2: "), std::string::npos) << heard[0].second;
  ASSERT_EQ(bug_->Entries().size(), 1u);
  EXPECT_EQ(bug_->Entries()[0], heard[0].second + "\n") << "the console lists what the log wrote";
  EXPECT_TRUE(bug_->IsVisible());
}

TEST_F(ZKBugLogTest, ErrorsFromOtherThreadsArriveOnTheNextFrame) {
  // Joining first makes sure the error has been logged, so the empty list shows that it is waiting
  // for a frame and not that the worker was late.
  std::thread([] { sw::Log::Error("from a worker"); }).join();
  EXPECT_TRUE(bug_->Entries().empty());
  engine().RunFrames(1);
  ASSERT_EQ(bug_->Entries().size(), 1u);
  EXPECT_TRUE(bug_->IsVisible());
}

TEST_F(ZKBugLogTest, ClearAndCloseButtonsWork) {
  sw::Log::Error("first");
  sw::Log::Error("second");
  engine().RunFrames(1);
  ASSERT_NE(bug_->ClearButton(), nullptr);
  // Clear has to be tapped before Close, because closing also deactivates the Clear button.
  Tap(*bug_->ClearButton()->Object().GetComponent<sw::UiRect>());
  EXPECT_TRUE(bug_->Entries().empty());
  EXPECT_TRUE(bug_->IsVisible());
  Tap(*bug_->CloseButton()->Object().GetComponent<sw::UiRect>());
  EXPECT_FALSE(bug_->IsVisible());
  EXPECT_FALSE(bug_->ClearButton()->Object().ActiveInHierarchy());
}

TEST_F(ZKBugLogTest, TheTitleDragsTheWindow) {
  sw::Log::Error("open");
  engine().RunFrames(1);
  sw::Vec2 corners[4];
  bug_->TitleBar()->ScreenCorners(corners);
  sw::Vec2 start = (corners[0] + corners[2]) * 0.5f;
  engine().Input().Push(sw::PointerEvent{sw::PointerPhase::Down, start, 0});
  // The window starts at the origin, so after the drag its position equals the pointer's offset,
  // (30, 200).
  engine().Input().Push(sw::PointerEvent{sw::PointerPhase::Move, start + sw::Vec2(30, 200), 0});
  engine().Input().Push(sw::PointerEvent{sw::PointerPhase::Up, start + sw::Vec2(30, 200), 0});
  engine().RunFrames(1);
  EXPECT_FLOAT_EQ(bug_->WindowRect().x, 30);
  EXPECT_FLOAT_EQ(bug_->WindowRect().y, 200);
  sw::Vec2 moved[4];
  bug_->TitleBar()->ScreenCorners(moved);
  EXPECT_NEAR(moved[1].y, 200, 0.01f) << "the title's top edge followed the drag";
}

TEST_F(ZKBugLogTest, SizesFollowTheScreenAndFpsIsMeasured) {
  EXPECT_FLOAT_EQ(bug_->UiSize(), 1.92f);
  EXPECT_EQ(bug_->FontSize(), 46);
  EXPECT_FLOAT_EQ(bug_->WindowRect().width, 1080);
  EXPECT_FLOAT_EQ(bug_->WindowRect().height, 960);
  // The rectangle is 150 * 1.92 = 288 wide and starts at 1080 - 288 = 792, which sets it against
  // the right edge.
  EXPECT_FLOAT_EQ(bug_->LogRect().width, 150 * 1.92f);
  EXPECT_FLOAT_EQ(bug_->LogRect().x, 1080 - 150 * 1.92f);
  // The sleep puts at least 520 ms of real time between two frames. The expected reading is still
  // about 60, not the two frames a second such a gap would suggest.
  std::this_thread::sleep_for(std::chrono::milliseconds(520));
  engine().RunFrames(1);
  EXPECT_NEAR(bug_->Fps(), 60, 0.5f);
}

TEST_F(ZKBugLogTest, LogMemoryWritesTheTotal) {
  bug_->LogMemory("boot");
  bool found = false;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // figure after the prefix varies and is not compared.
  for (const auto& line : log_.Lines()) found = found || line.rfind("总内存::boot||||", 0) == 0;
  EXPECT_TRUE(found);
  EXPECT_FALSE(bug_->IsVisible()) << "an information line does not open the console";
}

}  // namespace
