// The scene switch empties the registry between the old scene and the new one and has it
// listen to the game clock again after the bus is cleared.
#include "ActorFixture.h"
#include "app/GameWiring.h"
#include "platform/core/Reflect.h"
#include "shell/GEventKey.h"
#include "shell/GSceneManager.h"

namespace sw::actor_test {

// Switches between small generated scenes and checks what the actor registry holds and hears
// afterwards. The name registered here lets the scene JSON create ProbeActor components. Each test
// writes scenes A and B, loads A directly, then goes to B through GSceneManager, which uses the
// transition scene written in SetUp. The registry is read through Existing(), which returns null
// when there is none.
SW_REGISTER_COMPONENT_AS(ProbeActor, "TestProbeActor");

namespace {

const char* kTransition = R"({"objects": [{"name": "Cover", "components": [{"type": "UITransition"}]}]})";

// Builds a scene of monsters two units apart: SceneWith(2) puts Mon0 at x = 0 and Mon1 at x = 2,
// while SceneWith(0) gives an empty object list.
std::string SceneWith(int actors) {
  std::string objects;
  for (int i = 0; i < actors; ++i) {
    if (i) objects += ",";
    objects += R"({"name": "Mon)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i * 2) +
               R"(, 0], "components": [{"type": "CircleCollider"}, {"type": "TestProbeActor", "ActorType": "Monster"}]})";
  }
  return R"({"objects": [)" + objects + "]}";
}

class ActorSceneSwitchTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    WireGame();
    WriteResource("ConfigAsset/GGameConfig.json", R"({"ActorLayer": 1})");
    WriteResource("Scenes/TransitionScene.json", kTransition);
  }

  void Switch(const std::string& to) {
    GSceneManager* scenes = GSceneManager::Instance();
    scenes->LoadSceneAsync(to, false);
    // Loading advances with the engine's frames, so they are run until it ends, 200 at most.
    for (int i = 0; i < 200 && scenes->IsInLoad(); ++i) engine().RunFrames(1);
    ASSERT_FALSE(scenes->IsInLoad());
    engine().RunFrames(1);
  }

  std::vector<ProbeActor*> SceneActors() {
    std::vector<ProbeActor*> out;
    engine().ForEachRoot([&](SceneObject& root) { root.GetComponentsInChildren<ProbeActor>(out); });
    return out;
  }
};

TEST_F(ActorSceneSwitchTest, TheRegistryHoldsOnlyTheNewScenesActorsAndStillHearsTheClock) {
  WriteResource("Scenes/A.json", SceneWith(1));
  WriteResource("Scenes/B.json", SceneWith(2));
  engine().Scenes().LoadNow("A");
  engine().RunFrames(2);
  ActorManager* registry = ActorManager::Existing();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->ActorCount(), 1u);

  Switch("B");
  EXPECT_EQ(ActorManager::Existing(), registry);  // app-wide: the same registry
  std::vector<ProbeActor*> actors = SceneActors();
  ASSERT_EQ(actors.size(), 2u);
  // An actor left over from scene A would make this 3.
  EXPECT_EQ(registry->ActorCount(), 2u);
  for (ProbeActor* a : actors) EXPECT_EQ(registry->GetActor(a->InstanceID()), a);

  // Zero would mean the registry was not subscribed again after the clear, two that it listens
  // twice and passes each event on twice.
  EXPECT_EQ(GEventManager::Instance().ActionCount(GEventKey::USER_TIME_SCALE), 1);
  GEventManager::Instance().PostEvent(GEventKey::USER_TIME_SCALE);
  for (ProbeActor* a : actors) EXPECT_EQ(a->timeScales, 1);
}

TEST_F(ActorSceneSwitchTest, ASwitchMakesNoRegistryWhereThereIsNone) {
  WriteResource("Scenes/A.json", SceneWith(0));
  WriteResource("Scenes/B.json", SceneWith(0));
  engine().Scenes().LoadNow("A");
  engine().RunFrames(2);
  Switch("B");
  // The switch must not create a registry just to empty it, nor leave a clock listener behind.
  EXPECT_EQ(ActorManager::Existing(), nullptr);
  EXPECT_EQ(GEventManager::Instance().ActionCount(GEventKey::USER_TIME_SCALE), 0);
}

}  // namespace
}  // namespace sw::actor_test
