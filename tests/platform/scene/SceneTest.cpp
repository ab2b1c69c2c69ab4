/*
 * Loads, reloads and unloads scenes from small JSON files and checks the frames this takes and
 * what is left open. SetUp writes three scene files for every test: two good ones and one that
 * names an unknown component type. Asynchronous calls return an operation that the tests poll
 * while stepping frames, whereas LoadNow gives back the scene or throws. SceneProbe counts its
 * creations, which shows how often a scene was really built.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "platform/core/Reflect.h"

namespace sw::test {

class SceneProbe : public Component {
 public:
  std::string label;
  // Shared by all instances and alive between tests, so SetUp sets it back to 0.
  static int created;
  static void Reflect(TypeBuilder<SceneProbe>& t) { t.Field("label", &SceneProbe::label); }
  void OnCreate() override { ++created; }
};
int SceneProbe::created = 0;
// Registration is what lets a scene file name this type in "type".
SW_REGISTER_COMPONENT(SceneProbe);

namespace {

class SceneTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SceneProbe::created = 0;
    WriteResource("Scenes/Hub.json", R"({"version": 1, "objects": [
        {"name": "Door", "components": [{"type": "SceneProbe", "label": "door"}]},
        {"name": "Shop", "children": [{"name": "Panel"}]}]})");
    WriteResource("Scenes/Cover.json", R"({"objects": [{"name": "Curtain"}]})");
    WriteResource("Scenes/Broken.json", R"({"objects": [{"components": [{"type": "Missing"}]}]})");
  }
};

TEST_F(SceneTest, AsyncLoadReportsProgressAcrossFrames) {
  auto op = engine().Scenes().LoadAsync("Hub");
  std::vector<float> progress{op->Progress()};
  while (!op->IsDone()) {
    engine().Frame();
    progress.push_back(op->Progress());
  }
  // The value 0 is read before any frame, 0.9 after the first and 1 after the second, so a load
  // takes two frames.
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.9f, 1.0f}));
  EXPECT_FALSE(op->Failed());
  EXPECT_EQ(engine().Scenes().Active()->Name(), "Hub");
  EXPECT_EQ(engine().Scenes().Find("Test"), nullptr) << "a single load replaces the open scenes";
  EXPECT_NE(engine().Find("Shop/Panel"), nullptr);
  EXPECT_EQ(SceneProbe::created, 1);
}

TEST_F(SceneTest, AdditiveLoadThenUnloadKeepsTheActiveScene) {
  engine().Scenes().LoadNow("Hub");
  auto load = engine().Scenes().LoadAsync("Cover", LoadMode::Additive);
  engine().RunFrames(2);
  ASSERT_TRUE(load->IsDone());
  EXPECT_EQ(engine().Scenes().Loaded().size(), 2u);
  // An additive load opens the scene beside the others and does not make it the active one.
  EXPECT_EQ(engine().Scenes().Active()->Name(), "Hub");
  EXPECT_NE(engine().Find("Curtain"), nullptr);

  auto unload = engine().Scenes().UnloadAsync("Cover");
  EXPECT_FALSE(unload->IsDone());
  engine().Frame();
  EXPECT_TRUE(unload->IsDone());
  EXPECT_EQ(engine().Find("Curtain"), nullptr);
  EXPECT_EQ(engine().Scenes().Loaded().size(), 1u);
}

TEST_F(SceneTest, ReloadingASceneByNameBuildsAFreshCopy) {
  Scene& first = engine().Scenes().LoadNow("Hub");
  // The handle and the id are copied as plain numbers because the reload destroys the scene and
  // the door they came from.
  int handle = first.Handle();
  int doorId = engine().Find("Door")->InstanceId();
  auto op = engine().Scenes().LoadAsync("Hub");
  engine().RunFrames(2);
  ASSERT_TRUE(op->IsDone());
  EXPECT_NE(engine().Scenes().Active()->Handle(), handle);
  EXPECT_EQ(engine().FindObject(doorId), nullptr);
  EXPECT_NE(engine().Find("Door"), nullptr);
  // One probe was created by each of the two loads.
  EXPECT_EQ(SceneProbe::created, 2);
}

TEST_F(SceneTest, BrokenOrMissingScenesFailCleanly) {
  EXPECT_THROW(engine().Scenes().LoadNow("Nowhere"), ContentError);
  try {
    // Loaded additively, so that the open scene is not meant to be replaced even on success.
    engine().Scenes().LoadNow("Broken", LoadMode::Additive);
    ADD_FAILURE() << "broken scene accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Scenes/Broken.json"), std::string::npos) << e.what();
    // The place is a path into the JSON document: first object, first component, its "type" key.
    EXPECT_EQ(e.Where(), "/objects/0/components/0/type");
  }
  EXPECT_EQ(engine().Scenes().Find("Broken"), nullptr);
  // An asynchronous load does not throw; the failure is reported by the operation, which still
  // counts as done.
  auto op = engine().Scenes().LoadAsync("Nowhere", LoadMode::Additive);
  engine().RunFrames(2);
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Failed());
  EXPECT_EQ(engine().Scenes().Active()->Name(), "Test");
}

}  // namespace
}  // namespace sw::test
