/*
 * Checks the event bus: who is called, in what order, and what happens when listeners are added,
 * removed or destroyed while an event is being delivered. A ZKAction pairs an owner with a
 * handler, AddAction files it under an event name, and PostEvent calls the listeners from newest
 * to oldest. Most helper structs write to a shared log, so a test compares a whole run of calls at
 * once. The last tests cover the bus's tie to its engine, the unpacking of arguments and the trace
 * file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"

namespace sw {
namespace {

using test::ShellFixture;

// A plain listener that writes its name into a shared log.
struct Listener : ZKEventHandle {
  Listener(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  std::string name;
  std::vector<std::string>* log;
  void OnEvent() { log->push_back(name); }
  // As<int> needs an argument posted as exactly an int; another type throws.
  void OnArg(const ZKEventArg& arg) { log->push_back(name + "=" + std::to_string(arg.As<int>())); }
};

// A component listener, to check that a destroyed owner is never called.
class ListeningComponent : public Component {
 public:
  int calls = 0;
  void OnEvent() { ++calls; }
};

class GEventManagerTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // The bus is a single shared instance, so listeners from elsewhere could otherwise still be
    // there.
    bus().ClearAllEvent();
  }
  static GEventManager& bus() { return GEventManager::Instance(); }
  std::vector<std::string> log;
};

TEST_F(GEventManagerTest, DeliversNewestFirstAndEachListenerOnce) {
  Listener a{"A", &log}, b{"B", &log}, c{"C", &log};
  bus().AddAction("E", ZKAction(&a, &Listener::OnEvent));
  bus().AddAction("E", ZKAction(&b, &Listener::OnEvent));
  bus().AddAction("E", ZKAction(&c, &Listener::OnEvent));
  // The repeated registration neither adds a second call nor moves A to the front: the order stays
  // C, B, A.
  bus().AddAction("E", ZKAction(&a, &Listener::OnEvent));  // equal listener, built anew
  bus().PostEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(bus().ActionCount("E"), 3);
}

TEST_F(GEventManagerTest, ListenersDifferByOwnerAndByHandler) {
  Listener a{"A", &log}, b{"B", &log};
  EXPECT_EQ(ZKAction(&a, &Listener::OnEvent), ZKAction(&a, &Listener::OnEvent));
  EXPECT_FALSE(ZKAction(&a, &Listener::OnEvent) == ZKAction(&b, &Listener::OnEvent));
  EXPECT_FALSE(ZKAction(&a, &Listener::OnEvent) == ZKAction(&a, &Listener::OnArg));
  bus().AddAction("E", ZKAction(&a, &Listener::OnEvent));
  bus().AddAction("E", ZKAction(&a, &Listener::OnArg));
  // A freshly built action is enough to remove the stored one, since they compare by owner and
  // handler. OnArg of the same owner stays and logs A=4.
  bus().DeleteAction("E", ZKAction(&a, &Listener::OnEvent));
  bus().PostEvent("E", 4);
  EXPECT_EQ(log, (std::vector<std::string>{"A=4"}));
}

// Removes itself from inside its own call, as the waiting text labels do.
struct SelfRemover : ZKEventHandle {
  explicit SelfRemover(std::vector<std::string>* l) : log(l) {}
  std::vector<std::string>* log;
  void OnEvent() {
    log->push_back("self");
    GEventManager::Instance().DeleteAction("E", ZKAction(this, &SelfRemover::OnEvent));
  }
};

// self is the newest and runs first, so its removal happens with B and A still to come. They must
// still run, and the second post finds just those two.
TEST_F(GEventManagerTest, SelfRemovalKeepsTheRestOfTheDelivery) {
  Listener a{"A", &log}, b{"B", &log};
  SelfRemover self{&log};
  bus().AddAction("E", ZKAction(&a, &Listener::OnEvent));
  bus().AddAction("E", ZKAction(&b, &Listener::OnEvent));
  bus().AddAction("E", ZKAction(&self, &SelfRemover::OnEvent));
  bus().PostEvent("E");
  bus().PostEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"self", "B", "A", "B", "A"}));
}

// Registers a new listener (and removes all the others) while being delivered to.
struct Meddler : ZKEventHandle {
  explicit Meddler(Listener* l, bool w = false) : late(l), wipe(w) {}
  Listener* late;
  bool wipe = false;
  void OnEvent() {
    auto& bus = GEventManager::Instance();
    bus.AddAction("E", ZKAction(late, &Listener::OnEvent));
    // Comes after the add, so the new listener is wiped along with the rest.
    if (wipe) bus.DeleteEvent("E");
  }
};

// Late is newer than m, so the second post starts with it. m then adds it again, which changes
// nothing, and A comes last.
TEST_F(GEventManagerTest, ListenerAddedDuringDeliveryWaitsForTheNextPost) {
  Listener a{"A", &log}, late{"Late", &log};
  Meddler m{&late};
  bus().AddAction("E", ZKAction(&a, &Listener::OnEvent));
  bus().AddAction("E", ZKAction(&m, &Meddler::OnEvent));
  bus().PostEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"A"}));
  bus().PostEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"A", "Late", "A"}));
}

// m runs first and empties the list that is being delivered to. B and A must not be called, and
// the entry itself goes, not just its listeners.
TEST_F(GEventManagerTest, EmptyingTheEventDuringDeliveryStopsSafely) {
  Listener a{"A", &log}, b{"B", &log}, late{"Late", &log};
  Meddler m{&late, true};
  bus().AddAction("E", ZKAction(&a, &Listener::OnEvent));
  bus().AddAction("E", ZKAction(&b, &Listener::OnEvent));
  bus().AddAction("E", ZKAction(&m, &Meddler::OnEvent));
  bus().PostEvent("E");
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(bus().IsContainEvent("E"));
}

// Posts "E" again from inside "E" once, then "F".
struct Reposter : ZKEventHandle {
  Reposter(std::vector<std::string>* l, int d, Listener* f) : log(l), depth(d), lateF(f) {}
  std::vector<std::string>* log;
  int depth = 0;
  Listener* lateF;
  void OnE() {
    log->push_back("R" + std::to_string(depth));
    // Only the first call posts again; without this the nested post would recurse without end.
    if (depth++ == 0) {
      GEventManager::Instance().AddAction("F", ZKAction(lateF, &Listener::OnEvent));
      GEventManager::Instance().PostEvent("E");
      GEventManager::Instance().PostEvent("F");
    }
  }
};

// The outer post logs R0, then the nested E runs R1 and A, then F. Only after that does the outer
// delivery reach A. F is registered during the delivery of E yet is called, because its own post
// starts later.
TEST_F(GEventManagerTest, ReentrantPostsRunToTheEndBeforeTheOuterGoesOn) {
  Listener a{"A", &log}, f{"F", &log};
  Reposter r{&log, 0, &f};
  bus().AddAction("E", ZKAction(&a, &Listener::OnEvent));
  bus().AddAction("E", ZKAction(&r, &Reposter::OnE));
  bus().PostEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"R0", "R1", "A", "F", "A"}));
}

TEST_F(GEventManagerTest, BattleFinishIsPostedAsBattleEnd) {
  Listener a{"A", &log};
  // The constant BATTLE_FINISH holds the text BATTLE_END, so code must use the constant, not its
  // name as a literal.
  bus().AddAction(GEventKey::BATTLE_FINISH, ZKAction(&a, &Listener::OnEvent));
  bus().PostEvent("BATTLE_FINISH");
  EXPECT_TRUE(log.empty());
  bus().PostEvent("BATTLE_END");
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(GEventKey::UnlockEvent("Role2"), "UNLOCK_EVENT_Role2");
}

TEST_F(GEventManagerTest, ClearAllEventLeavesNothing) {
  Listener a{"A", &log};
  bus().AddAction("E", ZKAction(&a, &Listener::OnEvent));
  bus().AddAction("F", ZKAction(&a, &Listener::OnEvent));
  bus().DeleteAction("F", ZKAction(&a, &Listener::OnEvent));
  EXPECT_TRUE(bus().IsContainEvent("F")) << "an entry stays without listeners";
  bus().ClearAllEvent();
  EXPECT_FALSE(bus().IsContainEvent("E"));
  EXPECT_FALSE(bus().IsContainEvent("F"));
  bus().PostEvent("E");
  bus().DeleteAction("E", ZKAction(&a, &Listener::OnEvent));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(bus().EventCount(), 0u);
}

TEST_F(GEventManagerTest, DestroyedOwnerIsNeverCalled) {
  auto& kept = engine().CreateObject("Kept").AddComponent<ListeningComponent>();
  auto& gone = engine().CreateObject("Gone").AddComponent<ListeningComponent>();
  bus().AddAction("E", ZKAction(&kept, &ListeningComponent::OnEvent));
  bus().AddAction("E", ZKAction(&gone, &ListeningComponent::OnEvent));
  // Destroy takes effect at the end of the frame, so the post right after it still reaches the
  // component.
  engine().Destroy(&gone.Object());
  bus().PostEvent("E");
  EXPECT_EQ(gone.calls, 1) << "still alive until the end of the frame";
  engine().RunFrames(1);
  bus().PostEvent("E");  // `gone` is freed: its address must not be touched
  EXPECT_EQ(kept.calls, 2);
  EXPECT_EQ(bus().ActionCount("E"), 1);
}

// Removes a listener registered before it, which the delivery has not reached yet.
struct EarlierRemover : ZKEventHandle {
  EarlierRemover(std::vector<std::string>* l, Listener* v) : log(l), victim(v) {}
  std::vector<std::string>* log;
  Listener* victim;
  void OnEvent() {
    log->push_back("R");
    GEventManager::Instance().DeleteAction("E", ZKAction(victim, &Listener::OnEvent));
  }
};

// Removal during a delivery must not make it skip or repeat a listener. Here the run goes C, then
// R, which removes A, then B.
TEST_F(GEventManagerTest, EachListenerRunsAtMostOncePerPostWhateverOthersRemove) {
  Listener a{"A", &log}, b{"B", &log}, c{"C", &log};
  EarlierRemover r{&log, &a};
  bus().AddAction("E", ZKAction(&a, &Listener::OnEvent));
  bus().AddAction("E", ZKAction(&b, &Listener::OnEvent));
  bus().AddAction("E", ZKAction(&r, &EarlierRemover::OnEvent));
  bus().AddAction("E", ZKAction(&c, &Listener::OnEvent));
  bus().PostEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"C", "R", "B"})) << "A was removed before its turn";
  log.clear();
  // Registered last, r2 runs first and removes B. C follows, then r, whose own victim A is already
  // gone, so its removal changes nothing.
  EarlierRemover r2{&log, &b};  // removes the listener just below it, twice over
  bus().AddAction("E", ZKAction(&r2, &EarlierRemover::OnEvent));
  bus().PostEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"R", "C", "R"})) << "B went with the first remover";
}

TEST_F(GEventManagerTest, APlainOwnerIsNeverCalledOnceDeleted) {
  int calls = 0;
  struct Counter : ZKEventHandle {
    explicit Counter(int* c) : calls(c) {}
    // Points outside the owner, so the count can be read after the owner is deleted.
    int* calls;
    void OnEvent() { ++*calls; }
  };
  auto owner = std::make_unique<Counter>(&calls);
  bus().AddAction("E", ZKAction(owner.get(), &Counter::OnEvent));
  bus().PostEvent("E");
  EXPECT_EQ(calls, 1);
  owner.reset();
  EXPECT_EQ(bus().ActionCount("E"), 0);
  bus().PostEvent("E");  // the owner's memory is freed: it must not be touched
  EXPECT_EQ(calls, 1);
  // A copy is an owner of its own; an owner without a handle cannot listen at all.
  Counter first(&calls);
  Counter copy = first;
  EXPECT_FALSE(ZKAction(&first, &Counter::OnEvent) == ZKAction(&copy, &Counter::OnEvent));
  struct Unchecked {
    void OnEvent() {}
  };
  // An owner that does not derive from ZKEventHandle is refused at compile time, as the bus could
  // not tell when it dies.
  static_assert(!std::is_constructible_v<ZKAction, Unchecked*, void (Unchecked::*)()>);
}

TEST_F(GEventManagerTest, BusEmptiesWhenItsEngineEnds) {
  Listener a{"A", &log};
  bus().AddAction("E", ZKAction(&a, &Listener::OnEvent));
  // Ending the engine must empty the bus, which itself lives on. The test goes round twice because
  // a tie made only once, to the first engine, would pass the first check and fail the second.
  engine_.reset();
  EXPECT_FALSE(bus().IsContainEvent("E"));
  engine_ = std::make_unique<Engine>(EngineOptions{true, root_});
  bus().AddAction("E", ZKAction(&a, &Listener::OnEvent));
  engine_.reset();
  EXPECT_FALSE(bus().IsContainEvent("E")) << "tied again to the next engine";
  engine_ = std::make_unique<Engine>(EngineOptions{true, root_});
}

TEST_F(GEventManagerTest, ArgumentsUnpackByTheirExactType) {
  ZKEventArg none, number(3), text("hi"), vec(Vec2{1, 2});
  EXPECT_FALSE(none.HasValue());
  EXPECT_EQ(number.As<int>(), 3);
  EXPECT_EQ(text.As<std::string>(), "hi");
  EXPECT_EQ(vec.As<Vec2>().y, 2);
  // There is no numeric conversion: an int is not readable as a float. As throws, TryAs returns
  // null.
  EXPECT_THROW(number.As<float>(), std::bad_any_cast);
  EXPECT_EQ(number.TryAs<float>(), nullptr);
}

TEST_F(GEventManagerTest, EveryPostIsTraced) {
  auto path = (root_ / "trace.jsonl").string();
  ASSERT_TRUE(engine().GetTrace().Open(path));
  // The checks below go by position, so a post inserted here shifts the indexes after it.
  bus().PostEvent(GEventKey::COMBO_ADD, 3);
  bus().PostEvent(GEventKey::UI_NO_TOUCH, true);
  bus().PostEvent(GEventKey::UI_SKILL_START_CD, 2.5f);
  bus().PostEvent(GEventKey::TOPTEXT_SHOW_2, std::string("done"));
  bus().PostEvent("M_JOY_DIRECTION", Vec2{0.5f, -1});
  bus().PostEvent(GEventKey::UI_BEAD_CD_UPDATE, UIBeadInfo{GTable::BeadID::WeaponSpeedUp, 1.5f, 4});
  bus().PostEvent(GEventKey::TOPTEXT_SHOW, UITopTextStyle1Info{"Blade", "Sharp"});
  bus().PostEvent(GEventKey::BATTLE_FINISH);
  // Right has the value 1, which is what the trace must show.
  enum class Lane : uint8_t { Left, Right };
  struct Opaque {};
  bus().PostEvent("M_LANE", Lane::Right);
  bus().PostEvent("M_HITS", std::vector<int>{4, -2});
  bus().PostEvent("M_OPAQUE", Opaque{});
  // Closed before reading, so that buffered lines are in the file.
  engine().GetTrace().Close();

  std::vector<nlohmann::json> events;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    // The trace holds one JSON object per line and may hold other kinds, which are skipped.
    if (j["kind"] == "event") events.push_back(j);
  }
  ASSERT_EQ(events.size(), 11u);
  EXPECT_EQ(events[0]["name"], "COMBO_ADD");
  EXPECT_EQ(events[0]["arg"], 3);
  EXPECT_EQ(events[1]["arg"], true);
  EXPECT_FLOAT_EQ(events[2]["arg"].get<float>(), 2.5f);
  EXPECT_EQ(events[3]["arg"], "done");
  EXPECT_EQ(events[4]["arg"], nlohmann::json::parse("[0.5, -1.0]"));
  EXPECT_EQ(events[5]["arg"], nlohmann::json::parse(R"({"ID":3,"CDCurrent":1.5,"CD":4.0})"));
  EXPECT_EQ(events[6]["arg"]["Describe"], "Sharp");
  EXPECT_EQ(events[7]["name"], "BATTLE_END");
  EXPECT_TRUE(events[7]["arg"].is_null());
  EXPECT_EQ(events[8]["arg"], 1) << "enumerations as their numbers";
  EXPECT_EQ(events[9]["arg"], nlohmann::json::parse("[4, -2]"));
  EXPECT_TRUE(events[10]["arg"].is_string()) << "a record without to_json reads as its type name";
}

}  // namespace
}  // namespace sw
