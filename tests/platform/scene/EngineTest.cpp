// The engine in one page: objects carry components, the engine calls their hooks in a fixed
// order each frame, and destruction waits for the end of the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace sw::test {
namespace {

// Where recorders write. SetUp points it at the fixture's log and TearDown clears it again, so
// hooks that run outside a test find null.
std::vector<std::string>* g_log = nullptr;

class Recorder : public Component {
 public:
  explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
  std::string tag;
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFixedUpdate(float) override { Note("fixed"); }
  void OnUpdate(float) override { Note("update"); }
  void OnLateUpdate(float) override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  // Adds a line such as "r:create" to the log, or drops the note when no log is set.
  void Note(const char* what) {
    if (g_log) g_log->push_back(tag + ":" + what);
  }
};

class EngineTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_log = &log;
  }
  void TearDown() override {
    // The base teardown runs first, so hooks it may trigger still reach the log, a member that
    // outlives this call. The pointer is cleared afterwards.
    EngineFixture::TearDown();
    g_log = nullptr;
  }
  // Hands over the lines so far and leaves the log empty, so a check sees just what happened since
  // the previous Take.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(EngineTest, HooksRunInDocumentedOrder) {
  SceneObject& o = engine().CreateObject("Hero");
  o.AddComponent<Recorder>();
  // Creation and enabling happen inside AddComponent, as the object is active; the start hook
  // waits for the next frame.
  EXPECT_EQ(Take(), (Lines{"r:create", "r:enable"}));

  engine().Frame();  // one fixed step fits in a 1/60 s frame
  EXPECT_EQ(Take(), (Lines{"r:start", "r:fixed", "r:update", "r:late"}));

  o.SetActive(false);
  o.SetActive(true);
  // Switching an object off and on again runs neither the create nor the start hook a second time.
  EXPECT_EQ(Take(), (Lines{"r:disable", "r:enable"}));

  engine().Destroy(&o);
  EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
  engine().Frame();
  // The doomed object still gets its whole frame of hooks, and the disable and destroy hooks
  // follow after the last of them.
  EXPECT_EQ(Take(), (Lines{"r:fixed", "r:update", "r:late", "r:disable", "r:destroy"}));
}

TEST_F(EngineTest, DeactivatingAParentSwitchesItsSubtree) {
  SceneObject& parent = engine().CreateObject("Parent");
  SceneObject& child = engine().CreateObject("Child", &parent);
  child.AddComponent<Recorder>("child");
  Take();

  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The parent's switch leaves the child's own flag alone; that flag is what lets the child come
  // back when the parent does.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_EQ(Take(), (Lines{"child:disable"}));

  // A component added while inactive is created on the first activation, once.
  child.AddComponent<Recorder>("late");
  EXPECT_TRUE(Take().empty());
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Lines{"child:enable", "late:create", "late:enable"}));

  // A disabled component is created with its object but does not run.
  auto& off = child.AddComponent<Recorder>("off");
  off.SetEnabled(false);
  EXPECT_EQ(Take(), (Lines{"off:create", "off:enable", "off:disable"}));
  engine().Frame();
  // rfind with position 0 can match only at the start of the line, so this tests for the prefix
  // "off:".
  for (const auto& line : Take()) EXPECT_NE(line.rfind("off:", 0), 0u) << line;
}

TEST_F(EngineTest, ComponentCreatedDuringUpdateStartsBeforeItsFirstUpdate) {
  struct Spawner : Component {
    bool done = false;
    void OnUpdate(float) override {
      // Without this guard another Recorder would be added in the second frame and its hooks would
      // mix into the expected lines.
      if (done) return;
      done = true;
      Object().AddComponent<Recorder>("spawned");
    }
  };
  SceneObject& o = engine().CreateObject("Spawner");
  o.AddComponent<Spawner>();
  engine().Frame();
  // The component joins in the middle of the update stage, so this frame has no fixed or update
  // call for it. It is started in time for the late update, and its first full round comes a frame
  // later.
  EXPECT_EQ(Take(), (Lines{"spawned:create", "spawned:enable", "spawned:start", "spawned:late"}));
  engine().Frame();
  EXPECT_EQ(Take(), (Lines{"spawned:fixed", "spawned:update", "spawned:late"}));
}

TEST_F(EngineTest, DestroyedObjectIsFoundUntilTheFrameEnds) {
  SceneObject& root = engine().CreateObject("Role");
  SceneObject& model = engine().CreateObject("Model", &root);
  model.AddComponent<Recorder>("old");
  int modelId = model.InstanceId();

  // Swapping a model: destroy the old one, add the new one; both are found this frame.
  engine().Destroy(&model);
  engine().Destroy(&model);  // twice is harmless
  SceneObject& fresh = engine().CreateObject("Model", &root);
  fresh.AddComponent<Recorder>("new");
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 2u);
  // The old model comes first because it is the earlier child of root, although it is already
  // marked for destruction.
  EXPECT_EQ(root.GetComponentInChildren<Recorder>()->tag, "old");
  EXPECT_NE(engine().FindObject(modelId), nullptr);

  engine().Frame();
  EXPECT_EQ(engine().FindObject(modelId), nullptr);
  ASSERT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>()->tag, "new");
  EXPECT_GT(fresh.InstanceId(), modelId) << "ids are never reused";
}

TEST_F(EngineTest, DestroyTakesChildrenAndReferencesGoNull) {
  SceneObject& parent = engine().CreateObject("Parent");
  SceneObject& child = engine().CreateObject("Child", &parent);
  auto& grandChild = engine().CreateObject("GrandChild", &child).AddComponent<Recorder>("g");
  ObjectRef childRef(&child);
  Ref<Recorder> recorderRef(&grandChild);
  size_t before = engine().ObjectCount();

  engine().Destroy(&parent);
  engine().Frame();
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recorderRef);
  // The three objects gone are the parent, the child and the grandchild; destroying the top one
  // was enough.
  EXPECT_EQ(engine().ObjectCount(), before - 3);
  auto lines = Take();
  EXPECT_EQ(lines.back(), "g:destroy");
}

TEST_F(EngineTest, DestroyFromInsideAHookIsSafe) {
  struct SelfDestruct : Component {
    ObjectRef other;
    void OnUpdate(float) override {
      // Both calls come from inside the update stage, so neither A nor B may vanish until the
      // running hooks have returned.
      Engine::Get().Destroy(other.Get());
      Engine::Get().Destroy(&Object());
    }
    // This object is born while A is being destroyed, and it must not be swept away with A: the
    // test finds it after two frames.
    void OnDestroy() override { Engine::Get().CreateObject("Debris"); }
  };
  SceneObject& a = engine().CreateObject("A");
  SceneObject& b = engine().CreateObject("B");
  b.AddComponent<Recorder>("b");
  a.AddComponent<SelfDestruct>().other = ObjectRef(&b);
  // The first frame ends with A and B destroyed; the second shows that the engine runs on without
  // them.
  engine().RunFrames(2);
  EXPECT_EQ(engine().Find("A"), nullptr);
  EXPECT_EQ(engine().Find("B"), nullptr);
  EXPECT_NE(engine().Find("Debris"), nullptr);
}

TEST_F(EngineTest, ComponentAddedToADyingObjectGoesWithIt) {
  struct Spawner : Component {
    // The Recorder is attached when its object is already being destroyed, so it has to get its
    // own disable and destroy calls in the same clean-up.
    void OnDestroy() override { Object().AddComponent<Recorder>("late"); }
  };
  SceneObject& o = engine().CreateObject("O");
  o.AddComponent<Spawner>();
  engine().Destroy(&o);
  engine().Frame();
  // Its hooks pair up, and the update list keeps nothing of it.
  EXPECT_EQ(Take(), (Lines{"late:create", "late:enable", "late:disable", "late:destroy"}));
  engine().RunFrames(2);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(engine().Find("O"), nullptr);
}

TEST_F(EngineTest, SearchVisitsDescendantsInChildOrderIncludingInactive) {
  SceneObject& root = engine().CreateObject("Root");
  SceneObject& a = engine().CreateObject("A", &root);
  SceneObject& b = engine().CreateObject("B", &root);
  SceneObject& a1 = engine().CreateObject("A1", &a);
  a.AddComponent<Recorder>("a");
  b.AddComponent<Recorder>("b");
  a1.AddComponent<Recorder>("a1");
  a.SetActive(false);

  auto tags = [&] {
    std::vector<std::string> out;
    for (auto* r : root.GetComponentsInChildren<Recorder>()) out.push_back(r->tag);
    return out;
  };
  // The search goes depth first: a, then its child a1, then the sibling b. Neither a nor a1 is
  // active, yet both are listed.
  EXPECT_EQ(tags(), (Lines{"a", "a1", "b"}));
  b.SetAsFirstSibling();
  EXPECT_EQ(tags(), (Lines{"b", "a", "a1"}));
  EXPECT_EQ(b.SiblingIndex(), 0);
  EXPECT_EQ(root.FindPath("A/A1"), &a1);
  // Each ".." climbs one level, here from A1 to A and from A to Root.
  EXPECT_EQ(a1.FindPath("../.."), &root);
}

TEST_F(EngineTest, ReparentingKeepsLocalOrWorldValues) {
  SceneObject& p = engine().CreateObject("P");
  p.SetLocalPosition({10, 0});
  p.SetLocalRotation(90);
  p.SetLocalScale({2, 2});
  SceneObject& o = engine().CreateObject("O");
  o.SetLocalPosition({1, 0});

  o.SetParent(&p);
  // A plain SetParent keeps the local values, so the world values change. Local (1, 0) is scaled
  // by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by (10, 0), which gives (10, 2).
  EXPECT_EQ(o.LocalPosition(), (Vec2{1, 0}));
  EXPECT_NEAR(o.Position().x, 10, 1e-5);
  EXPECT_NEAR(o.Position().y, 2, 1e-5);
  EXPECT_NEAR(o.Rotation(), 90, 1e-4);

  o.SetParentKeepWorld(nullptr);
  // Here the world values stay and the local ones are recomputed. With no parent the two are
  // equal, so the rotation of 90 and the scale of 2 taken from P now belong to the object itself.
  EXPECT_NEAR(o.Position().x, 10, 1e-5);
  EXPECT_NEAR(o.Position().y, 2, 1e-5);
  EXPECT_NEAR(o.LocalRotation(), 90, 1e-4);
  EXPECT_NEAR(o.LocalScale().x, 2, 1e-5);

  o.SetParent(&p);
  // P is the parent of O again at this point, so making O the parent of P would close a loop.
  p.SetParent(&o);  // a cycle is refused
  EXPECT_EQ(p.Parent(), nullptr);
}

TEST_F(EngineTest, NonFiniteTransformValuesNeverLand) {
  SceneObject& o = engine().CreateObject("O");
  o.SetLocalPosition({NAN, 3});
  o.SetLocalRotation(INFINITY);
  o.SetLocalScale({NAN, 2});
  // Vector parts are filtered one by one: the NaN x keeps its old value 0 while the valid y of 3
  // is taken. The scale below likewise keeps x at 1 and takes y as 2.
  EXPECT_EQ(o.LocalPosition(), (Vec2{0, 3}));
  EXPECT_EQ(o.LocalRotation(), 0);
  EXPECT_EQ(o.LocalScale(), (Vec2{1, 2}));
  SceneObject& flat = engine().CreateObject("Flat");
  // A zero scale maps all local points to one, so no local position can be worked out for a wanted
  // world position. The test asks just for a finite result.
  flat.SetLocalScale({0, 0});
  o.SetParent(&flat);
  o.SetPosition({5, 5});  // the parent cannot be inverted
  EXPECT_TRUE(std::isfinite(o.LocalPosition().x));
}

TEST_F(EngineTest, FixedStepsFollowTheAccumulator) {
  struct Counter : Component {
    int fixed = 0, updates = 0;
    void OnFixedUpdate(float) override { ++fixed; }
    void OnUpdate(float) override { ++updates; }
  };
  EngineOptions windowed{false, root_};
  // The old engine is released before the new one is built, so the two never exist at the same
  // time.
  engine_.reset();
  engine_ = std::make_unique<Engine>(windowed);
  engine().Scenes().CreateScene("Test");
  auto& c = engine().CreateObject("C").AddComponent<Counter>();

  struct Case {
    double realDelta;
    int expectedSteps;
  };
  // 1/60 s steps: a 50 ms frame holds 3, a stall is capped to 0.1 s and at most 5 steps.
  for (Case k : {Case{0.05, 3}, Case{1.0 / 120, 0}, Case{1.0 / 120, 1}, Case{5.0, 5}}) {
    // The two frames of 1/120 s run no step and then one, as the halves add up in the accumulator.
    // The capped 0.1 s would hold 6 steps, so the limit of 5 decides the last case.
    int before = c.fixed;
    engine().Frame(k.realDelta);
    EXPECT_EQ(c.fixed - before, k.expectedSteps) << "delta " << k.realDelta;
  }
  // The clock shows the capped delta of the last frame, not the 5 s that were passed in.
  EXPECT_FLOAT_EQ(engine().GetClock().deltaTime, 0.1f);
  // Updates follow frames and not fixed steps: four frames make four updates, though 9 fixed steps
  // ran.
  EXPECT_EQ(c.updates, 4);
  EXPECT_EQ(engine().FrameCount(), 4);
}

TEST_F(EngineTest, AppWideObjectsSurviveSceneUnload) {
  SceneObject& keeper = engine().CreateObject("Keeper");
  engine().CreateObject("Child", &keeper).MarkAppWide();  // marks the whole root
  engine().CreateObject("Local");
  // The unload is carried out during the next frame, so the checks come after one.
  engine().Scenes().UnloadAsync("Test");
  engine().Frame();
  EXPECT_NE(engine().Find("Keeper/Child"), nullptr);
  EXPECT_EQ(engine().Find("Local"), nullptr);
}

}  // namespace
}  // namespace sw::test
