/*
 * Drives GSceneManager through complete scene switches between small scenes written as JSON.
 * TransitionScene holds a RecordingTransition, which plays the loading screen: it tells the
 * manager when the cover is up and when the reveal is over, and the switch waits for both. The
 * ordinary scenes hold a PingListener, which shows whose event listeners are still subscribed. The
 * order of stages is read back from the engine's trace file once a switch is over.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/core/ComponentRegistry.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GSceneKey.h"
#include "shell/GSceneManager.h"

namespace sw {

// Counts "PING" posts per scene; subscribes when it starts, as scene objects do.
class PingListener : public Component {
 public:
  // Static, because each listener dies with its scene while the test reads the list afterwards. It
  // takes one entry per delivery, so a doubled subscription would show as a repeated name.
  static inline std::vector<std::string> heard;
  void OnPing() { heard.push_back(Object().OwnerScene()->Name()); }

 protected:
  // Subscribing in OnStart means that a loaded scene hears nothing until a frame has started its
  // objects.
  void OnStart() override { GEventManager::Instance().AddAction("PING", ZKAction(this, &PingListener::OnPing)); }
};
// Lets scene JSON create the component by its type name.
SW_REGISTER_COMPONENT(PingListener);

// A transition screen that records progress, and covers and reveals at once unless told to hang.
class RecordingTransition : public Component {
 public:
  static inline std::vector<float> progress;
  // Read once in OnStart, so it must be set before the transition scene loads.
  static inline bool hang = false;

 protected:
  void OnStart() override {
    // The callbacks are installed before the cover is reported, so they are in place when the
    // switch moves on. When hang is set only LoadingInEnd is held back; the reveal still ends by
    // itself once a test has reported the cover.
    auto* scenes = GSceneManager::Instance();
    scenes->OnPercentComplete = [](float p) { progress.push_back(p); };
    scenes->NextLoadingAction = [] { GSceneManager::Instance()->LoadingOutEnd(); };
    if (!hang) scenes->LoadingInEnd();
  }
};
SW_REGISTER_COMPONENT(RecordingTransition);

namespace {

// Stands for the actor registry: app-wide and re-subscribed by the switch.
class RegistryProbe : public Component {
 public:
  int timeScaleCalls = 0;
  void OnTimeScale() { ++timeScaleCalls; }
};

class GSceneManagerTest : public test::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // Must come before scene A is loaded, or it would also remove the subscription of A's own
    // listener.
    GEventManager::Instance().ClearAllEvent();
    PingListener::heard.clear();
    RecordingTransition::progress.clear();
    RecordingTransition::hang = false;
    // The four scenes have the same content, so only their names tell them apart in the results.
    for (const char* name : {"A", "B", "MainScene", "BattleScene"}) {
      WriteResource(std::string("Scenes/") + name + ".json",
                    R"({"objects": [{"name": "Root", "components": [{"type": "PingListener"}]}]})");
    }
    WriteResource("Scenes/TransitionScene.json",
                  R"({"objects": [{"name": "Cover", "components": [{"type": "RecordingTransition"}]}]})");
    trace_ = (root_ / "trace.jsonl").string();
    ASSERT_TRUE(engine().GetTrace().Open(trace_));
    engine().Scenes().LoadNow("A");
    // Lets A's Root start and subscribe before a test begins.
    engine().RunFrames(2);
    manager_ = GSceneManager::Instance();
  }
  void TearDown() override {
    // The hooks are static and hold lambdas that refer to a test's local variables, so they must
    // not outlive the test.
    GSceneManager::SwitchHooks() = {};
    ShellFixture::TearDown();
  }

  // Runs frames until the switch is over (bounded).
  void RunSwitch() {
    for (int i = 0; i < 200 && manager_->IsInLoad(); ++i) engine().RunFrames(1);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_FALSE(manager_->IsInLoad());
    engine().RunFrames(1);  // the new scene's objects start
  }
  // Closes the trace so that all lines are on disk before reading, which also ends the recording:
  // call it once, after the switch. Trace lines of another kind or without a stage are skipped.
  std::vector<std::string> Stages() {
    engine().GetTrace().Close();
    std::vector<std::string> out;
    std::ifstream in(trace_);
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      if (j["kind"] == "scene" && j.contains("stage")) out.push_back(j["stage"]);
    }
    return out;
  }
  std::vector<std::string> LoadedNames() {
    std::vector<std::string> names;
    for (Scene* s : engine().Scenes().Loaded()) names.push_back(s->Name());
    return names;
  }

  std::string trace_;
  GSceneManager* manager_ = nullptr;
};

TEST_F(GSceneManagerTest, SwitchRunsItsStagesInOrder) {
  int ends = 0;
  manager_->SceneSwitchEndAction = [&] { ++ends; };
  manager_->LoadSceneAsync("B", false);
  // The manager counts as loading as soon as the request is made, before any frame has run.
  EXPECT_TRUE(manager_->IsInLoad());
  EXPECT_FALSE(manager_->IsNextSceneBattle());
  RunSwitch();
  // The previous scene is unloaded and the events cleared before the next scene loads, so the
  // clearing cannot touch the new scene's listeners.
  EXPECT_EQ(Stages(), (std::vector<std::string>{"switch", "cover_shown", "previous_unloaded", "cleared",
                                                "next_loaded", "next_active", "reveal", "reveal_done", "end"}));
  EXPECT_EQ(LoadedNames(), std::vector<std::string>{"B"});
  EXPECT_EQ(manager_->CurrentScene(), "B");
  EXPECT_EQ(ends, 1);
}

TEST_F(GSceneManagerTest, ProgressStaysAtOrBelowNineTenthsUntilTheFinalOne) {
  manager_->LoadSceneAsync("B", false);
  RunSwitch();
  auto& p = RecordingTransition::progress;
  // With at least two reports, the loop below checks one or more besides the last, which alone may
  // exceed 0.9.
  ASSERT_GE(p.size(), 2u);
  EXPECT_EQ(p.back(), 1.0f);
  for (size_t i = 0; i + 1 < p.size(); ++i) EXPECT_LE(p[i], 0.9f) << "report " << i;
}

TEST_F(GSceneManagerTest, SecondRequestInTheSameFrameIsDropped) {
  manager_->LoadSceneAsync("B", false);
  manager_->LoadSceneAsync(GSceneKey::BattleScene, true);
  // A dropped request must not leave its boss flag behind either.
  EXPECT_FALSE(manager_->IsLoadForBoss);
  RunSwitch();
  EXPECT_EQ(LoadedNames(), std::vector<std::string>{"B"});
  auto stages = Stages();
  EXPECT_EQ(std::count(stages.begin(), stages.end(), "switch"), 1);
}

TEST_F(GSceneManagerTest, ReloadingTheActiveSceneBuildsANewCopy) {
  // The name is the same before and after, so only the handle and instance id can prove a new
  // copy. They are saved as numbers because the old objects are gone by the time of the
  // comparison.
  int oldHandle = engine().Scenes().Active()->Handle();
  int oldRoot = engine().Find("Root")->InstanceId();
  manager_->LoadSceneAsync(manager_->CurrentScene(), false);
  RunSwitch();
  ASSERT_EQ(LoadedNames(), std::vector<std::string>{"A"});
  EXPECT_NE(engine().Scenes().Active()->Handle(), oldHandle);
  EXPECT_NE(engine().Find("Root")->InstanceId(), oldRoot);
}

TEST_F(GSceneManagerTest, OldListenersAreGoneAndTheRegistryIsResubscribed) {
  auto& registry = engine().CreateObject("Registry").AddComponent<RegistryProbe>();
  // Keeps the object alive when scene A is unloaded; the hook below still refers to its component.
  registry.Object().MarkAppWide();
  int cleared = 0;
  GSceneManager::SwitchHooks().ClearActor = [&] { ++cleared; };
  GSceneManager::SwitchHooks().AddEvent = [&registry] {
    GEventManager::Instance().AddAction(GEventKey::USER_TIME_SCALE, ZKAction(&registry, &RegistryProbe::OnTimeScale));
  };
  GEventManager::Instance().PostEvent("PING");
  ASSERT_EQ(PingListener::heard, std::vector<std::string>{"A"});

  manager_->LoadSceneAsync("B", false);
  RunSwitch();
  // Drops the delivery to A from before the switch, so the list shows only who hears the second
  // post.
  PingListener::heard.clear();
  GEventManager::Instance().PostEvent("PING");
  GEventManager::Instance().PostEvent(GEventKey::USER_TIME_SCALE);
  EXPECT_EQ(PingListener::heard, std::vector<std::string>{"B"});
  // Exactly one call: 0 would mean the subscription was lost with the clearing, 2 that it was made
  // twice.
  EXPECT_EQ(registry.timeScaleCalls, 1);
  EXPECT_EQ(cleared, 1);
}

// Over hub -> battle -> hub cycles nothing piles up: what only the battle used is let go.
TEST_F(GSceneManagerTest, CyclesBetweenHubAndBattleKeepObjectsAndTemplatesLevel) {
  WriteResource("Prefab/HubThing.json", R"({"version": 1, "root": {"name": "HubThing", "children": [{"name": "Part"}]}})");
  WriteResource("Prefab/BattleThing.json", R"({"version": 1, "root": {"name": "BattleThing"}})");
  WriteResource("Scenes/MainScene.json", R"({"objects": [{"template": "Prefab/HubThing"}]})");
  WriteResource("Scenes/BattleScene.json",
                R"({"objects": [{"template": "Prefab/BattleThing"}, {"template": "Prefab/HubThing"}]})");
  // Compared as a whole, so a leak in either number fails the test. The first return to the hub is
  // the baseline for the later ones.
  struct Counts {
    size_t objects, templates;
    bool operator==(const Counts&) const = default;
  };
  std::vector<Counts> inHub;
  for (int cycle = 0; cycle < 3; ++cycle) {
    for (std::string_view next : {GSceneKey::BattleScene, GSceneKey::MainScene}) {
      manager_->LoadSceneAsync(next, false);
      RunSwitch();
    }
    ASSERT_EQ(manager_->CurrentScene(), GSceneKey::MainScene);
    inHub.push_back({engine().ObjectCount(), engine().Templates().CachedCount()});
  }
  // The battle uses both templates and the hub only HubThing, so returning must bring the cache
  // from two down to one.
  EXPECT_EQ(inHub[0].templates, 1u) << "the battle's template is not held in the hub";
  EXPECT_EQ(inHub[1], inHub[0]);
  EXPECT_EQ(inHub[2], inHub[0]);
}

TEST_F(GSceneManagerTest, ClearLeavesOnlyTheRegistryListener) {
  auto& registry = engine().CreateObject("Registry").AddComponent<RegistryProbe>();
  GSceneManager::SwitchHooks().AddEvent = [&registry] {
    GEventManager::Instance().AddAction(GEventKey::USER_TIME_SCALE, ZKAction(&registry, &RegistryProbe::OnTimeScale));
  };
  // Before Clear there are two events, PING from scene A and OTHER; both must go, leaving only the
  // one that the AddEvent hook subscribes.
  GEventManager::Instance().AddAction("OTHER", ZKAction(&registry, &RegistryProbe::OnTimeScale));
  manager_->Clear();
  EXPECT_EQ(GEventManager::Instance().EventCount(), 1u);
  EXPECT_EQ(GEventManager::Instance().ActionCount(GEventKey::USER_TIME_SCALE), 1);
}

TEST_F(GSceneManagerTest, BossSwitchRunsTheSameStages) {
  manager_->LoadSceneAsync(GSceneKey::BattleScene, true);
  EXPECT_TRUE(manager_->IsLoadForBoss);
  EXPECT_TRUE(manager_->IsNextSceneBattle());
  RunSwitch();
  EXPECT_TRUE(manager_->IsInBattle());
  // Nine is the number of stages an ordinary switch goes through.
  EXPECT_EQ(Stages().size(), 9u);
}

TEST_F(GSceneManagerTest, SwitchWaitsForTheCoverWithoutTimeOut) {
  RecordingTransition::hang = true;
  manager_->LoadSceneAsync("B", false);
  engine().RunSeconds(3);
  EXPECT_TRUE(manager_->IsInLoad());
  // A is still loaded next to the transition scene, since it is unloaded only after the cover has
  // been reported.
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A", "TransitionScene"}));
  manager_->LoadingOutEnd();  // out of turn: ignored
  // Also ignored, because a switch is under way: the final scene is B, not MainScene.
  manager_->LoadSceneAsync("MainScene", false);
  // Stands in for the report that the hanging transition never made, and lets the switch run on to
  // its end.
  manager_->LoadingInEnd();
  RunSwitch();
  EXPECT_EQ(LoadedNames(), std::vector<std::string>{"B"});
}

TEST_F(GSceneManagerTest, LoadMainSceneReplacesEverything) {
  manager_->LoadMainScene();
  engine().RunFrames(3);
  EXPECT_EQ(LoadedNames(), std::vector<std::string>{"MainScene"});
  EXPECT_FALSE(manager_->IsInLoad());
}

}  // namespace
}  // namespace sw
