/*
 * Compares four kinds of singleton: a plain object built on first access, a component created
 * app-wide on demand, a component that must already be in the scene, and a settings object read
 * from a JSON resource. The probe types record constructions and hook calls in static counters,
 * which carry over from one test to the next. The state of the component kinds is tied to the
 * engine or scene, so several tests destroy objects, unload the scene or replace the engine and
 * then ask for the instance again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "ShellFixture.h"
#include "shell/ZKSingleton.h"
#include "shell/ZKSingletonAsset.h"
#include "shell/ZKSingletonInScene.h"
#include "shell/ZKSingletonMono.h"

namespace sw {

struct CountedPlain : ZKSingleton<CountedPlain> {
  // Atomic because the constructor would run on several threads at once if the guarantee under
  // test failed.
  static inline std::atomic<int> made{0};
  CountedPlain() { ++made; }
};

class MonoProbe : public ZKSingletonMono<MonoProbe> {
 public:
  static inline int created = 0;
  MonoProbe* seenInCreate = nullptr;

 protected:
  void OnCreate() override {
    ++created;
    // Works only if the instance is registered before OnCreate runs, and the probe keeps the
    // answer so that a test can compare it with itself.
    seenInCreate = Instance();
  }
};

class SceneProbe : public ZKSingletonInScene<SceneProbe> {
 public:
  static inline int created = 0, destroyed = 0;

 protected:
  void OnSingletonCreate() override { ++created; }
  void OnSingletonDestroy() override { ++destroyed; }
};

struct AssetProbe : ZKSingletonAsset<AssetProbe> {
  // These initial values are what a missing resource, or a missing field in it, leaves behind.
  int Speed = 3;
  std::string Name = "none";
};
void from_json(const nlohmann::json& j, AssetProbe& a) {
  // value() returns the current member when the key is absent, but throws when the key holds the
  // wrong type.
  a.Speed = j.value("Speed", a.Speed);
  a.Name = j.value("Name", a.Name);
}

namespace {

using test::ShellFixture;
using ZKSingletonTest = ShellFixture;

TEST(ZKSingletonPlain, RacingFirstAccessesMakeOneInstance) {
  std::vector<std::thread> threads;
  std::vector<CountedPlain*> seen(8);
  // The vector already has its eight slots and each thread writes only its own, so no lock is
  // needed. i is copied because the loop goes on changing it.
  for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = &CountedPlain::Instance(); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(CountedPlain::made, 1);
  for (auto* p : seen) EXPECT_EQ(p, seen[0]);
}

TEST_F(ZKSingletonTest, MonoIsCreatedAppWideAndSurvivesSceneUnload) {
  MonoProbe* probe = MonoProbe::Instance();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->seenInCreate, probe) << "Instance reachable from the instance's own OnCreate";
  EXPECT_EQ(probe->Object().Name(), "sw::MonoProbe");
  EXPECT_TRUE(probe->Object().OwnerScene()->IsAppWide());
  engine().Scenes().UnloadAsync("Test");
  // The unload is asynchronous and needs frames to finish before the check means anything.
  engine().RunFrames(3);
  EXPECT_EQ(MonoProbe::Instance(), probe);
  EXPECT_FALSE(MonoProbe::IsDestroy());
}

TEST_F(ZKSingletonTest, MonoAdoptsAPlacedInstance) {
  auto& placed = engine().CreateObject("Placed").AddComponent<MonoProbe>();
  EXPECT_EQ(MonoProbe::Instance(), &placed);
  EXPECT_FALSE(placed.Object().OwnerScene()->IsAppWide()) << "adopted as it is";
}

TEST_F(ZKSingletonTest, MonoStrayDuplicateGoingAwayKeepsTheInstance) {
  MonoProbe* probe = MonoProbe::Instance();
  auto& stray = engine().CreateObject("Stray").AddComponent<MonoProbe>();
  // The stray is not the cached instance, so its end must not mark the singleton as destroyed.
  engine().Destroy(&stray.Object());
  engine().RunFrames(1);
  EXPECT_FALSE(MonoProbe::IsDestroy());
  EXPECT_EQ(MonoProbe::Instance(), probe);

  engine().Destroy(&probe->Object());
  engine().RunFrames(1);
  EXPECT_TRUE(MonoProbe::IsDestroy());
  // Once the cached instance is destroyed, Instance gives null and does not build a replacement
  // within the same engine.
  EXPECT_EQ(MonoProbe::Instance(), nullptr) << "none once the cached instance is gone";
}

TEST_F(ZKSingletonTest, MonoStateEndsWithItsEngine) {
  MonoProbe* first = MonoProbe::Instance();
  engine().Destroy(&first->Object());
  engine().RunFrames(1);
  ASSERT_TRUE(MonoProbe::IsDestroy());
  // The old engine has to be gone first; the assignment alone would construct the new one while
  // the old one was still alive.
  engine_.reset();
  engine_ = std::make_unique<Engine>(EngineOptions{true, root_});
  EXPECT_FALSE(MonoProbe::IsDestroy());
  EXPECT_NE(MonoProbe::Instance(), nullptr);
}

TEST_F(ZKSingletonTest, InSceneDuplicateDestroysItsOwnObject) {
  // The counters are static, so they are zeroed here to make the exact counts below hold.
  SceneProbe::created = SceneProbe::destroyed = 0;
  auto& first = engine().CreateObject("First").AddComponent<SceneProbe>();
  SceneObject& second = engine().CreateObject("Second");
  second.AddComponent<SceneProbe>();
  // The duplicate is switched off and marked for destruction during AddComponent, though its
  // object stays until the next frame.
  EXPECT_FALSE(second.ActiveSelf());
  EXPECT_TRUE(second.IsDestroyRequested());
  engine().RunFrames(1);
  EXPECT_EQ(engine().Find("Second"), nullptr);
  EXPECT_EQ(SceneProbe::Instance(), &first);
  EXPECT_EQ(SceneProbe::created, 1);
  EXPECT_EQ(SceneProbe::destroyed, 0) << "the duplicate's going runs no hook of the singleton";

  engine().Scenes().UnloadAsync("Test");
  engine().RunFrames(2);
  EXPECT_FALSE(SceneProbe::IsInitialized());
  EXPECT_EQ(SceneProbe::destroyed, 1);
}

TEST_F(ZKSingletonTest, InSceneInstanceNeverCreates) {
  EXPECT_EQ(SceneProbe::Instance(), nullptr);
  EXPECT_EQ(engine().FindFirst<SceneProbe>(), nullptr);
}

TEST_F(ZKSingletonTest, AssetReadsItsResourceOrFallsBackToDefaults) {
  // The path uses the bare type name, unlike the app-wide component's object name, which includes
  // the namespace.
  EXPECT_EQ(AssetProbe::ResourcePath(), "ConfigAsset/AssetProbe");
  EXPECT_EQ(AssetProbe::Instance().Speed, 3);

  engine_.reset();
  // Written while no engine exists, so the next engine's first access finds the file.
  WriteResource("ConfigAsset/AssetProbe.json", R"({"Speed": 7})");
  engine_ = std::make_unique<Engine>(EngineOptions{true, root_});
  EXPECT_EQ(AssetProbe::Instance().Speed, 7);
  EXPECT_EQ(AssetProbe::Instance().Name, "none") << "absent fields keep their defaults";
}

TEST_F(ZKSingletonTest, MalformedAssetNamesItsPath) {
  // The text stands where an integer is expected. The conversion failure must surface as a
  // ContentError that carries the resource path.
  WriteResource("ConfigAsset/AssetProbe.json", R"({"Speed": "fast"})");
  try {
    AssetProbe::Instance();
    FAIL() << "expected a content error";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("ConfigAsset/AssetProbe"), std::string::npos);
  }
}

}  // namespace
}  // namespace sw
