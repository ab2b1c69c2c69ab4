/*
 * Steps the engine frame by frame and checks in which frame coroutines resume and timers fire.
 * Runner's coroutines append lines such as "frame@1", where the number is the engine's frame
 * count, so comparing the log checks order and timing together. A FrameGuard inside a coroutine
 * raises a counter and lowers it when that coroutine's frame is freed, whether the routine ended
 * or was stopped. The timer tests use plain callbacks that write to local variables.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "platform/scene/Routine.h"

namespace sw::test {
namespace {

// Counts live coroutine frames, so a test can tell a stopped routine was really freed.
struct FrameGuard {
  // Belongs to the caller and must outlive the coroutine frame, because the destructor writes to
  // it.
  int* live;
  explicit FrameGuard(int* l) : live(l) { ++*live; }
  ~FrameGuard() { --*live; }
};

class Runner : public Component {
 public:
  std::vector<std::string> log;
  bool flag = false;
  int live = 0;

  // Passes through the different kinds of wait in turn; the last one waits for another routine to
  // finish.
  Routine Waits() {
    FrameGuard guard(&live);
    log.push_back("begin@" + Frame());
    co_await NextFrame{};
    log.push_back("frame@" + Frame());
    co_await WaitSeconds{2};
    log.push_back("2s@" + Frame());
    co_await WaitUntil{[this] { return flag; }};
    log.push_back("until@" + Frame());
    co_await Child();
    log.push_back("after-child@" + Frame());
  }
  Routine Child() {
    log.push_back("child@" + Frame());
    co_await NextFrame{};
    log.push_back("child-end@" + Frame());
  }
  // This has no co_await and so is an ordinary function: it makes no coroutine frame of its own
  // and just hands on the one it gets.
  Routine Forever() { return ForeverCounting(&live); }
  // The counter is a parameter so that a test can keep it outside the component and still read it
  // after the component is destroyed.
  Routine ForeverCounting(int* counter) {
    FrameGuard guard(counter);
    for (;;) co_await NextFrame{};
  }
  // A condition holding a shared_ptr, named before it is awaited.
  Routine WaitsOnShared(std::shared_ptr<bool> ready) {
    // The lambda holds its own copy of the pointer, so the use count tells whether the condition
    // has been freed.
    WaitUntil isReady{[ready] { return *ready; }};
    co_await isReady;
    log.push_back("shared-ready@" + Frame());
  }
  Routine Throws() {
    // Waiting first moves the throw out of StartRoutine and into a later Frame call.
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  static std::string Frame() { return std::to_string(Engine::Get().FrameCount()); }
};

class RoutineTest : public EngineFixture {};

TEST_F(RoutineTest, WaitsResumeOnTheRightFrames) {
  auto& r = engine().CreateObject("R").AddComponent<Runner>();
  r.StartRoutine(r.Waits());
  EXPECT_EQ(r.log, (std::vector<std::string>{"begin@0"})) << "runs up to its first wait at once";

  engine().Frame();  // frame 1, t = 1/60
  EXPECT_EQ(r.log.back(), "frame@1");
  engine().RunFrames(119);  // t = 2.0: exactly two seconds after the wait began
  EXPECT_EQ(r.log.back(), "frame@1");
  // The two-second wait began in frame 1, at t = 1/60, so it is due at 2 s + 1/60, which is frame
  // 121.
  engine().Frame();
  EXPECT_EQ(r.log.back(), "2s@121");
  engine().RunFrames(3);
  EXPECT_EQ(r.log.back(), "2s@121");
  // Frames 122 to 124 found the flag false. Frame 125 finds it true, and the child starts in that
  // same frame.
  r.flag = true;
  engine().Frame();
  EXPECT_EQ(r.log, (std::vector<std::string>{"begin@0", "frame@1", "2s@121", "until@125", "child@125"}));
  engine().Frame();
  EXPECT_EQ(r.log.back(), "after-child@126") << "the parent goes on in the frame its child ends";
  EXPECT_EQ(engine().Routines().Count(), 0u);
  EXPECT_EQ(r.live, 0);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
  struct Case {
    const char* name;
    // The lambdas below capture nothing, so they convert to this plain function pointer.
    void (*end)(Engine&, SceneObject&);
  };
  const Case cases[] = {
      {"destroyed", [](Engine& e, SceneObject& o) { e.Destroy(&o); }},
      {"deactivated", [](Engine&, SceneObject& o) { o.SetActive(false); }},
      {"parent deactivated", [](Engine&, SceneObject& o) { o.Parent()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SceneObject& parent = engine().CreateObject("Parent");
    SceneObject& o = engine().CreateObject("R", &parent);
    auto& r = o.AddComponent<Runner>();
    int live = 0;
    r.StartRoutine(r.ForeverCounting(&live));
    engine().Frame();
    ASSERT_EQ(live, 1) << c.name;
    c.end(engine(), o);
    // Destroy takes effect at the end of a frame, so one must pass before the count is checked.
    engine().Frame();
    EXPECT_EQ(live, 0) << c.name << ": the coroutine frame is freed";
    EXPECT_EQ(engine().Routines().Count(), 0u) << c.name;
    engine().Destroy(&parent);
    engine().Frame();
  }
}

TEST_F(RoutineTest, NamedConditionKeepsItsCaptures) {
  auto& r = engine().CreateObject("R").AddComponent<Runner>();
  auto ready = std::make_shared<bool>(false);
  r.StartRoutine(r.WaitsOnShared(ready));
  engine().RunFrames(3);
  EXPECT_TRUE(r.log.empty());
  *ready = true;
  engine().Frame();
  // Three frames passed with the condition false; the fourth is the first to see it true.
  EXPECT_EQ(r.log, (std::vector<std::string>{"shared-ready@4"}));
  EXPECT_EQ(ready.use_count(), 1) << "the routine's copy is gone with its frame";
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedAndStopWorksById) {
  SceneObject& o = engine().CreateObject("R");
  auto& r = o.AddComponent<Runner>();
  o.SetActive(false);
  // An id of 0 means that nothing was started, and live shows that no coroutine frame is left
  // behind.
  EXPECT_EQ(r.StartRoutine(r.Forever()), 0);
  EXPECT_EQ(r.live, 0);
  o.SetActive(true);
  RoutineId id = r.StartRoutine(r.Forever());
  EXPECT_NE(id, 0);
  r.StopRoutine(id);
  // Stopping by id frees the coroutine frame at once, with no engine frame in between.
  EXPECT_EQ(r.live, 0);
}

TEST_F(RoutineTest, AnExceptionLeavesTheFrame) {
  auto& r = engine().CreateObject("R").AddComponent<Runner>();
  r.StartRoutine(r.Throws());
  EXPECT_THROW(engine().Frame(), std::runtime_error);
  // The failed routine is dropped from the list, so later frames have nothing to resume.
  EXPECT_EQ(engine().Routines().Count(), 0u);
}

class TimerTest : public EngineFixture {};

TEST_F(TimerTest, OneShotRepeatingCancelAndReplace) {
  struct Owner : Component {};
  auto& c = engine().CreateObject("T").AddComponent<Owner>();
  std::vector<std::string> fired;
  c.Invoke("once", 0.5f, [&] { fired.push_back("once@" + std::to_string(engine().FrameCount())); });
  c.InvokeRepeating("tick", 0.0f, 0.25f, [&] { fired.push_back("tick@" + std::to_string(engine().FrameCount())); });
  c.Invoke("gone", 0.1f, [&] { fired.push_back("gone"); });
  c.CancelInvoke("gone");
  c.Invoke("replaced", 0.1f, [&] { fired.push_back("first"); });
  // A name holds one timer: this call replaces the one due at 0.1 s, so "first" is not expected in
  // the list.
  c.Invoke("replaced", 0.2f, [&] { fired.push_back("second"); });
  EXPECT_TRUE(c.IsInvoking("tick"));
  EXPECT_FALSE(c.IsInvoking("gone"));

  engine().RunFrames(31);  // frame n runs at t = n/60; ties fire in start order
  // A delay of 0 fires in frame 1, not inside the call. 0.2 s is frame 12 and 0.25 s is frame 15;
  // at 0.5 s, frame 30, "once" comes before "tick" because it was started earlier.
  EXPECT_EQ(fired, (std::vector<std::string>{"tick@1", "second", "tick@15", "once@30", "tick@30"}));
  c.CancelAllInvokes();
  engine().RunFrames(60);
  // The next 60 frames would have held four more ticks, at 0.75, 1, 1.25 and 1.5 s.
  EXPECT_EQ(fired.size(), 5u);
}

TEST_F(TimerTest, RepeatingTimerFiresAtMostOncePerFrame) {
  struct Owner : Component {};
  auto& c = engine().CreateObject("T").AddComponent<Owner>();
  int ticks = 0;
  // About 16 intervals of 1 ms pass in one frame of 1/60 s, but the missed ones are not made up.
  c.InvokeRepeating("fast", 0, 0.001f, [&] { ++ticks; });
  engine().RunFrames(10);
  EXPECT_EQ(ticks, 10);
}

TEST_F(TimerTest, TimersNeverCallIntoADestroyedObject) {
  struct Owner : Component {
    // Points to a variable of the test, which can still be read when the component is gone.
    bool* alive;
    explicit Owner(bool* a = nullptr) : alive(a) {}
    void OnDestroy() override { *alive = false; }
  };
  bool alive = true;
  SceneObject& weapon = engine().CreateObject("Weapon");
  auto& c = weapon.AddComponent<Owner>(&alive);
  int calls = 0;
  c.Invoke("speed-up-over", 0.05f, [&] {
    EXPECT_TRUE(alive);
    ++calls;
  });
  c.InvokeRepeating("pulse", 0.05f, 0.05f, [&] { ++calls; });
  // Both timers are due at 0.05 s, which is frame 3, while the object goes at the end of frame 1.
  engine().Destroy(&weapon);
  engine().RunFrames(30);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine().Timers().Count(), 0u);
}

}  // namespace
}  // namespace sw::test
