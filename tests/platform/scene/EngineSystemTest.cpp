// Systems are driven at fixed points of the frame; adding or removing one from inside a frame
// (a hook, another system) waits for the frame's end, yet the added one is reachable at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace sw::test {
namespace {

using Lines = std::vector<std::string>;

// Distinct types so GetSystem<T> can tell them apart.
template <int N>
class Probe : public EngineSystem {
 public:
  Probe(Lines& log, int order) : log_(log), order_(order) {}
  ~Probe() override { log_.push_back(Name() + ":freed"); }
  int Order() const override { return order_; }
  void BeginFrame() override {
    log_.push_back(Name() + ":begin");
    if (auto once = std::exchange(onBegin, nullptr)) once();
  }
  void EndFrame() override { log_.push_back(Name() + ":end"); }
  std::function<void()> onBegin;

 private:
  std::string Name() const { return "s" + std::to_string(N); }
  Lines& log_;
  int order_;
};

class EngineSystemTest : public EngineFixture {
 protected:
  Lines log;
};

TEST_F(EngineSystemTest, SystemAddedDuringAFrameIsFoundAtOnceAndDrivenFromTheNextFrame) {
  // Few systems fill the list to its capacity, many make it grow while it is walked.
  for (int extra : {1, 3}) {
    SCOPED_TRACE("systems before the add: " + std::to_string(extra + 1));
    engine_.reset();
    engine_ = std::make_unique<Engine>(EngineOptions{true, root_});
    log.clear();
    auto& adder = engine().AddSystem<Probe<1>>(log, 10);
    for (int i = 0; i < extra; ++i) engine().AddSystem<Probe<2>>(log, 5);
    bool foundAtOnce = false;
    adder.onBegin = [&] {
      for (int i = 0; i < 8; ++i) engine().AddSystem<Probe<3>>(log, 0);  // sorts before the adder
      foundAtOnce = engine().GetSystem<Probe<3>>() != nullptr;
    };
    engine().Frame();
    EXPECT_TRUE(foundAtOnce);
    EXPECT_EQ(std::count(log.begin(), log.end(), "s1:begin"), 1) << "the adder ran once";
    EXPECT_EQ(std::count(log.begin(), log.end(), "s3:begin"), 0) << "the new ones wait for the next frame";
    EXPECT_EQ(std::count(log.begin(), log.end(), "s3:end"), 0);
    log.clear();
    engine().Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "s3:begin"), 8);
    EXPECT_EQ(log.front(), "s3:begin") << "joined in order";
  }
}

TEST_F(EngineSystemTest, SystemRemovedDuringAFrameStopsAtOnceAndIsFreedAtTheEnd) {
  auto& remover = engine().AddSystem<Probe<1>>(log, 0);
  auto& removed = engine().AddSystem<Probe<2>>(log, 5);
  engine().AddSystem<Probe<3>>(log, 10);
  remover.onBegin = [&] {
    engine().RemoveSystem(&removed);
    EXPECT_EQ(engine().GetSystem<Probe<2>>(), nullptr);
  };
  engine().Frame();
  EXPECT_EQ(log, (Lines{"s1:begin", "s3:begin", "s1:end", "s3:end", "s2:freed"}));

  // Removing itself from inside its own call is safe too.
  log.clear();
  auto& self = *engine().GetSystem<Probe<3>>();
  self.onBegin = [&] { engine().RemoveSystem(&self); };
  engine().Frame();
  EXPECT_EQ(log, (Lines{"s1:begin", "s3:begin", "s1:end", "s3:freed"}));
}

TEST_F(EngineSystemTest, ComponentHookMayAddASystemAndUseItInTheSameFrame) {
  struct Setup : Component {
    Lines* log = nullptr;
    void OnUpdate(float) override {
      Engine& e = Engine::Get();
      if (!e.GetSystem<Probe<4>>()) e.AddSystem<Probe<4>>(*log, 0);
      e.GetSystem<Probe<4>>()->onBegin = [this] { log->push_back("used"); };
    }
  };
  engine().CreateObject("Setup").AddComponent<Setup>().log = &log;
  engine().Frame();
  EXPECT_TRUE(log.empty());
  engine().Frame();
  EXPECT_EQ(log, (Lines{"s4:begin", "used", "s4:end"}));
}

TEST_F(EngineSystemTest, SystemsAreFreedInReverseOrder) {
  engine().AddSystem<Probe<1>>(log, 5);
  engine().AddSystem<Probe<2>>(log, 0);
  engine().AddSystem<Probe<3>>(log, 5);
  engine_.reset();
  EXPECT_EQ(log, (Lines{"s3:freed", "s1:freed", "s2:freed"}));
}

}  // namespace
}  // namespace sw::test
