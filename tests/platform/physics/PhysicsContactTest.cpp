#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/physics/PhysicsTestKit.h"

namespace sw::physics_test {
namespace {

using Hooks = std::vector<std::string>;
const Hooks kTrigger = {"TriggerEnter", "TriggerStay", "TriggerExit"};
const Hooks kCollision = {"CollisionEnter", "CollisionStay", "CollisionExit"};
const Hooks kNothing = {};

struct Pairing {
  Kind moverKind;
  bool moverTrigger;
  Kind restKind;
  bool restTrigger;
  Hooks expected;  // what each side hears about the other
};

std::string PairingName(const ::testing::TestParamInfo<Pairing>& info) {
  const Pairing& p = info.param;
  return std::string(KindName(p.moverKind)) + (p.moverTrigger ? "Trigger" : "Solid") + "_" + KindName(p.restKind) +
         (p.restTrigger ? "Trigger" : "Solid");
}

class PhysicsPairingTest : public PhysicsFixture, public ::testing::WithParamInterface<Pairing> {};

// The mover travels into the resting collider and back out; both sides hear one enter, stays,
// one exit, in that order, whatever moves them.
TEST_P(PhysicsPairingTest, EnterStayExitOnBothSides) {
  const Pairing& p = GetParam();
  SceneObject& mover = Body("Mover", {-3, 0}, p.moverKind);
  Circle(mover, 0.5f, p.moverTrigger);
  mover.AddComponent<PathMover>().path = [](float t) {
    float x = t < 1 ? -3 + 3 * t : std::max(-3.0f, 3 - 3 * t);
    return Vec2{x, 0};
  };
  SceneObject& rest = Body("Rest", {0, 0}, p.restKind);
  Box(rest, {1, 1}, p.restTrigger);

  Steps(150);
  EXPECT_EQ(Heard("Mover", "Rest"), p.expected);
  EXPECT_EQ(Heard("Rest", "Mover"), p.expected);
  if (!p.expected.empty()) {
    EXPECT_EQ(Count("Mover " + p.expected[0] + " Rest"), 1);
    EXPECT_EQ(Count("Rest " + p.expected[2] + " Mover"), 1);
  }
  EXPECT_FALSE(world->IsTouching(*mover.GetComponent<Collider>(), *rest.GetComponent<Collider>()));
}

INSTANTIATE_TEST_SUITE_P(
    BodyKinds, PhysicsPairingTest,
    ::testing::Values(
        // Triggers meet whatever moves them.
        Pairing{Kind::Kinematic, true, Kind::Kinematic, false, kTrigger},  // blade and monster
        Pairing{Kind::Kinematic, true, Kind::Kinematic, true, kTrigger},   // bullet and monster trigger
        Pairing{Kind::Kinematic, true, Kind::None, true, kTrigger},        // pick-up circle and drop
        Pairing{Kind::Kinematic, false, Kind::Static, true, kTrigger},
        Pairing{Kind::Dynamic, false, Kind::None, true, kTrigger},         // role and final line
        Pairing{Kind::Dynamic, true, Kind::Dynamic, false, kTrigger},
        Pairing{Kind::None, true, Kind::Dynamic, false, kTrigger},         // tweened trigger
        Pairing{Kind::None, true, Kind::Kinematic, false, kTrigger},
        // Solid pairs collide when a dynamic body takes part.
        Pairing{Kind::Dynamic, false, Kind::None, false, kCollision},      // role and wall
        Pairing{Kind::Dynamic, false, Kind::Kinematic, false, kCollision},
        Pairing{Kind::Dynamic, false, Kind::Dynamic, false, kCollision},
        // Nothing to report.
        Pairing{Kind::Kinematic, false, Kind::None, false, kNothing},
        Pairing{Kind::Kinematic, false, Kind::Kinematic, false, kNothing},
        Pairing{Kind::None, true, Kind::Static, true, kNothing}),
    PairingName);

TEST_F(PhysicsFixture, CollisionReportsPointsAndNormalTowardTheReceiver) {
  SceneObject& ball = Body("Ball", {-2, 0}, Kind::Dynamic);
  Circle(ball, 0.5f);
  ball.AddComponent<PathMover>().path = [](float t) { return Vec2{-2 + 4 * t, 0}; };
  SceneObject& wall = Body("Wall", {0, 0}, Kind::None);
  Box(wall, {1, 4});
  Steps(40);

  auto& ballHeard = ball.GetComponent<Recorder>()->events;
  auto& wallHeard = wall.GetComponent<Recorder>()->events;
  ASSERT_FALSE(ballHeard.empty());
  ASSERT_FALSE(wallHeard.empty());
  const ContactEvent& b = ballHeard.front();
  EXPECT_GE(b.pointCount, 1);
  EXPECT_NEAR(b.points[0].x, -0.5f, 0.05f);
  EXPECT_NEAR(b.normal.x, -1, 1e-4f);
  EXPECT_NEAR(wallHeard.front().normal.x, 1, 1e-4f);
  EXPECT_NEAR(b.relativeVelocity.x, -4, 0.1f);  // seen from the ball, the wall comes at it
  // The wall stopped the ball: it wrote the blocked pose back to its object.
  EXPECT_LT(ball.Position().x, -0.9f);
}

// What a handler does to the other side (or itself) while the pair's enter is being sent.
struct HandlerCase {
  const char* name;
  std::function<void(Engine&, SceneObject& self, SceneObject& other)> act;
  bool otherGone;      // the other object no longer exists afterwards
  bool otherHearsEnter;  // the other side still heard its enter of that step
};

class PhysicsHandlerTest : public PhysicsFixture, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(PhysicsHandlerTest, ChangesInsideAHandlerAreSafe) {
  const HandlerCase& hc = GetParam();
  SceneObject& blade = Body("Blade", {-2, 0}, Kind::Kinematic);
  Box(blade, {1, 0.2f}, true);
  blade.AddComponent<PathMover>().path = [](float t) { return Vec2{-2 + 3 * t, 0}; };
  SceneObject& monster = Body("Monster", {0, 0}, Kind::Kinematic);
  Circle(monster, 0.5f);
  SceneObject& other = Body("Other", {0, 0.3f}, Kind::None);  // a second trigger on the monster's spot
  Circle(other, 0.3f, true);
  int monsterId = monster.InstanceId();

  bool acted = false;
  blade.GetComponent<Recorder>()->onEvent = [&](const std::string& kind, const ContactEvent& e) {
    if (acted || kind != "TriggerEnter" || e.objectId != monsterId) return;
    acted = true;
    hc.act(engine, blade, *e.object);
    // Queries from inside a handler work and see the world as it stands.
    std::array<Collider*, 8> hits{};
    world->OverlapCircle({0, 0}, 2, {}, hits);
  };
  // The monster's own handler runs after the blade's in the same dispatch.
  Steps(120);

  ASSERT_TRUE(acted);
  EXPECT_EQ(engine.FindObject(monsterId) == nullptr, hc.otherGone);
  EXPECT_EQ(Count("Blade TriggerEnter Monster"), 1);
  EXPECT_EQ(Count("Monster TriggerEnter Blade"), hc.otherHearsEnter ? 1 : 0);
  // The blade hears exactly one exit about the monster, named or not.
  int exits = Count("Blade TriggerExit Monster") + Count("Blade TriggerExit -");
  EXPECT_EQ(exits, 1);
  // The pair of the blade and the untouched trigger runs its course.
  EXPECT_EQ(Heard("Blade", "Other"), kTrigger);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, PhysicsHandlerTest,
    ::testing::Values(
        HandlerCase{"DestroyOther", [](Engine& e, SceneObject&, SceneObject& o) { e.Destroy(&o); }, true, true},
        HandlerCase{"DestroyOtherNow", [](Engine& e, SceneObject&, SceneObject& o) { e.DestroyImmediate(&o); },
                    true, false},
        HandlerCase{"HideOther", [](Engine&, SceneObject&, SceneObject& o) { o.SetActive(false); }, false, false},
        HandlerCase{"DisableOtherCollider",
                    [](Engine&, SceneObject&, SceneObject& o) { o.GetComponent<Collider>()->SetEnabled(false); },
                    false, true},
        HandlerCase{"MoveOtherAway", [](Engine&, SceneObject&, SceneObject& o) { o.SetPosition({50, 50}); }, false,
                    true}),
    [](const ::testing::TestParamInfo<HandlerCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, DestroyedSideNeverHearsItsExitButTheSurvivorDoes) {
  SceneObject& bullet = Body("Bullet", {0, 0}, Kind::Kinematic);
  Circle(bullet, 0.3f, true);
  SceneObject& monster = Body("Monster", {0.2f, 0}, Kind::Kinematic);
  Circle(monster, 0.5f);
  Steps(2);
  ASSERT_EQ(Count("Monster TriggerEnter Bullet"), 1);
  Recorder* bulletRecorder = bullet.GetComponent<Recorder>();
  engine.Destroy(&bullet);
  Steps(3);
  // Recorder checks it is never called once destroyed; the survivor hears an exit with no object.
  EXPECT_EQ(Count("Monster TriggerExit -"), 1);
  EXPECT_EQ(Count("Bullet TriggerExit Monster"), 0);
  (void)bulletRecorder;
}

TEST_F(PhysicsFixture, DisablingAColliderEndsItsContactsAndEnablingStartsThemAgain) {
  SceneObject& role = Body("Role", {0, 0}, Kind::Dynamic);
  auto& body = Circle(role, 0.5f);
  SceneObject& line = Body("Final", {0.5f, 0}, Kind::None);
  Box(line, {0.5f, 3}, true);
  Steps(3);
  ASSERT_EQ(Count("Role TriggerEnter Final"), 1);

  body.SetEnabled(false);
  Steps(1);
  EXPECT_EQ(Count("Role TriggerExit Final"), 1);
  EXPECT_EQ(Count("Final TriggerExit Role"), 1);
  int stays = Count("Final TriggerStay Role");
  Steps(3);
  EXPECT_EQ(Count("Final TriggerStay Role"), stays);

  body.SetEnabled(true);  // already overlapping: enter again
  Steps(1);
  EXPECT_EQ(Count("Final TriggerEnter Role"), 2);
  EXPECT_TRUE(world->IsTouching(body, *line.GetComponent<Collider>()));
}

// Ways a pooled object's collider goes out of physics and comes back.
struct Switch {
  const char* name;
  Kind dropKind;  // the drop's own body, if any
  bool sameFrame;  // off and on again before the next step
  bool wholeObject;  // the object is switched, not the collider
};

class PhysicsReEnableTest : public PhysicsFixture, public ::testing::WithParamInterface<Switch> {};

// A collider switched off and on comes back as it was: its offset shape, its layer (a layer
// that must not meet it still does not), its trigger flag, and its contacts, which end and
// start again once each.
TEST_P(PhysicsReEnableTest, AColliderSwitchedOffAndOnKeepsShapeLayerTriggerAndContacts) {
  const Switch& way = GetParam();
  SceneObject& hand = Body("Hand", {0, 0}, Kind::Kinematic);
  hand.SetLayer(10);
  auto& handCircle = Circle(hand, 1, true);
  SceneObject& shield = Body("Shield", {1, 0}, Kind::Kinematic);
  shield.SetLayer(12);
  Circle(shield, 1);
  world->SetLayerCollision(11, 12, false);
  SceneObject& drop = Body("Drop", {0.5f, 0}, way.dropKind);
  drop.SetLayer(11);
  auto& box = Box(drop, {0.4f, 0.2f}, true);
  box.SetOffset({0.5f, 0});
  Steps(2);
  ASSERT_EQ(Heard("Hand", "Drop"), (Hooks{"TriggerEnter", "TriggerStay"}));
  const PhysicsShape before = box.WorldShape();

  auto off = [&] { way.wholeObject ? drop.SetActive(false) : box.SetEnabled(false); };
  auto on = [&] { way.wholeObject ? drop.SetActive(true) : box.SetEnabled(true); };
  for (int round = 0; round < 3; ++round) {
    off();
    if (!way.sameFrame) {
      Steps(1);
      EXPECT_FALSE(world->IsTouching(handCircle, box));
    }
    on();
    Steps(2);
    EXPECT_TRUE(world->IsTouching(handCircle, box)) << "round " << round;
  }
  EXPECT_EQ(Count("Hand TriggerEnter Drop"), 4);
  EXPECT_EQ(Count("Hand TriggerExit Drop"), 3);
  EXPECT_EQ(Count("Drop TriggerEnter Hand"), 4);
  EXPECT_TRUE(box.IsTrigger());
  EXPECT_EQ(Heard("Shield", "Drop"), kNothing) << "its layer still keeps the shield away";
  EXPECT_EQ(Count("Hand CollisionEnter Drop"), 0);

  const PhysicsShape after = box.WorldShape();
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(after.v[i].x, before.v[i].x, 1e-5f);
    EXPECT_NEAR(after.v[i].y, before.v[i].y, 1e-5f);
  }
  // Queries find it at its offset, not at its object.
  std::array<Collider*, 4> hits{};
  QueryFilter onlyDrops{1u << 11};
  EXPECT_EQ(world->OverlapCircle({1, 0}, 0.05f, onlyDrops, hits), 1);
  EXPECT_EQ(world->OverlapCircle({0.5f, 0}, 0.05f, onlyDrops, hits), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsReEnableTest,
    ::testing::Values(Switch{"StaticDropAcrossSteps", Kind::None, false, false},
                      Switch{"StaticDropWithinAFrame", Kind::None, true, false},
                      Switch{"BodyAcrossSteps", Kind::Kinematic, false, false},
                      Switch{"PooledObjectAcrossSteps", Kind::Kinematic, false, true},
                      Switch{"PooledObjectWithinAFrame", Kind::Kinematic, true, true},
                      Switch{"PooledStaticDropAcrossSteps", Kind::None, false, true}),
    [](const ::testing::TestParamInfo<Switch>& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, OffsetChangeMovesContactsWithoutASecondEnter) {
  SceneObject& blade = Body("Blade", {0, 0}, Kind::Kinematic);
  auto& edge = Box(blade, {1, 0.2f}, true);
  SceneObject& monster = Body("Monster", {0.9f, 0}, Kind::Kinematic);
  Circle(monster, 0.5f);
  Steps(2);
  ASSERT_EQ(Count("Monster TriggerEnter Blade"), 1);

  edge.SetOffset({0.3f, 0});  // a stab: further in, still overlapping
  Steps(2);
  edge.SetOffset({0.1f, 0});
  Steps(2);
  EXPECT_EQ(Heard("Monster", "Blade"), (Hooks{"TriggerEnter", "TriggerStay"}));

  edge.SetOffset({-3, 0});  // pulled away
  Steps(1);
  EXPECT_EQ(Count("Monster TriggerExit Blade"), 1);
  // Queries see the new offset at once.
  EXPECT_NEAR(edge.ClosestPoint({5, 0}).x, -2.5f, 1e-4f);

  edge.SetOffset({0.2f, 0});
  static_cast<BoxCollider&>(edge).SetSize({0.8f, 0.2f});
  Steps(1);
  EXPECT_EQ(Count("Monster TriggerEnter Blade"), 2);
}

TEST_F(PhysicsFixture, PooledObjectReactivatedElsewhereDoesNotReportAtTheOldPlace) {
  SceneObject& left = Body("Left", {-5, 0}, Kind::Kinematic);
  Circle(left, 0.5f);
  SceneObject& right = Body("Right", {5, 0}, Kind::Kinematic);
  Circle(right, 0.5f);
  SceneObject& bullet = Body("Bullet", {-5, 0}, Kind::Kinematic);
  Circle(bullet, 0.2f, true);
  Steps(2);
  ASSERT_EQ(Count("Left TriggerEnter Bullet"), 1);

  // Back to the pool, then out again on the far side: first across frames, then within one.
  bullet.SetActive(false);
  Steps(2);
  bullet.SetPosition({5, 0});
  bullet.SetActive(true);
  Steps(2);
  EXPECT_EQ(Heard("Left", "Bullet"), kTrigger);
  EXPECT_EQ(Heard("Right", "Bullet"), (Hooks{"TriggerEnter", "TriggerStay"}));

  bullet.SetActive(false);
  bullet.SetPosition({-5, 0});
  bullet.SetActive(true);
  Steps(2);
  EXPECT_EQ(Count("Right TriggerExit Bullet"), 1);
  EXPECT_EQ(Count("Left TriggerEnter Bullet"), 2);
  EXPECT_EQ(Count("Right TriggerEnter Bullet"), 1);
}

TEST_F(PhysicsFixture, ChildCollidersBelongToTheBodyAboveAndItsObjectHearsThem) {
  SceneObject& role = Body("Role", {0, 0}, Kind::Dynamic);
  SceneObject& model = Body("Model", {}, Kind::None, &role);
  auto& bodyCollider = Circle(model, 0.5f);
  SceneObject& pick = Body("PickUp", {}, Kind::None, &role);
  auto& circle = Circle(pick, 1.5f, true);
  SceneObject& drop = Body("Drop", {1.2f, 0}, Kind::None);
  Circle(drop, 0.2f, true);
  Steps(2);

  EXPECT_EQ(bodyCollider.AttachedBody(), role.GetComponent<Rigidbody>());
  EXPECT_EQ(circle.AttachedBody(), role.GetComponent<Rigidbody>());
  EXPECT_EQ(drop.GetComponent<Collider>()->AttachedBody(), nullptr);
  // Colliders of one body never meet each other.
  EXPECT_EQ(Count("Model TriggerEnter PickUp"), 0);
  EXPECT_EQ(Count("PickUp TriggerEnter Model"), 0);
  // The collider's object and the body's object both hear the contact; `self` tells which.
  EXPECT_EQ(Count("PickUp TriggerEnter Drop"), 1);
  EXPECT_EQ(Count("Role TriggerEnter Drop"), 1);
  EXPECT_EQ(Count("Drop TriggerEnter PickUp"), 1);
  ASSERT_FALSE(role.GetComponent<Recorder>()->events.empty());
  EXPECT_EQ(role.GetComponent<Recorder>()->events.front().self, &circle);
}

TEST_F(PhysicsFixture, BodyChangesRehomeCollidersWithoutNewEnters) {
  SceneObject& holder = Body("Holder", {0, 0}, Kind::None);
  SceneObject& part = Body("Part", {}, Kind::None, &holder);
  auto& c = Circle(part, 0.5f, true);
  SceneObject& mon = Body("Mon", {0.5f, 0}, Kind::Kinematic);
  Circle(mon, 0.5f);
  Steps(2);
  ASSERT_EQ(c.AttachedBody(), nullptr);

  auto& rb = holder.AddComponent<Rigidbody>();
  rb.SetType(BodyType::Kinematic);
  Steps(1);
  EXPECT_EQ(c.AttachedBody(), &rb);
  rb.SetEnabled(false);
  Steps(1);
  EXPECT_EQ(c.AttachedBody(), nullptr);
  EXPECT_TRUE(c.IsInWorld());
  // Re-parented under a body elsewhere: it moves there and its pair ends.
  SceneObject& far = Body("Far", {10, 0}, Kind::Kinematic);
  part.SetParent(&far);
  Steps(1);
  EXPECT_EQ(c.AttachedBody(), far.GetComponent<Rigidbody>());
  EXPECT_EQ(Heard("Mon", "Part"), kTrigger);
}

TEST_F(PhysicsFixture, LayerMatrixDecidesWhatMeets) {
  SceneObject& drop = Body("Drop", {0, 0}, Kind::None);
  drop.SetLayer(15);
  Circle(drop, 0.5f, true);
  SceneObject& mon = Body("Mon", {0.2f, 0}, Kind::Kinematic);
  mon.SetLayer(10);
  Circle(mon, 0.5f);
  world->SetLayerCollision(15, 10, false);
  Steps(2);
  EXPECT_EQ(Count("Drop TriggerEnter Mon"), 0);

  world->SetLayerCollision(15, 10, true);
  Steps(1);
  EXPECT_EQ(Count("Drop TriggerEnter Mon"), 1);
  world->SetLayerCollision(15, 11, false);
  mon.SetLayer(11);  // a layer change counts from the next step
  Steps(1);
  EXPECT_EQ(Count("Drop TriggerExit Mon"), 1);
}

TEST_F(PhysicsFixture, CollisionMatrixLoadsFromConfiguration) {
  nlohmann::json config = {{"layers", {"Default", "Role", "Drop", "PickUp"}},
                           {"collisions", {{"Drop", {"PickUp"}}, {"PickUp", {"Drop", "Role"}}}}};
  world->LoadCollisionMatrix(config);
  EXPECT_TRUE(world->LayersCollide(2, 3));
  EXPECT_FALSE(world->LayersCollide(2, 1));
  EXPECT_FALSE(world->LayersCollide(2, 2));
  EXPECT_TRUE(world->LayersCollide(3, 1));
  EXPECT_FALSE(world->LayersCollide(3, 0));  // both sides must allow it
  EXPECT_TRUE(world->LayersCollide(1, 0));
  EXPECT_TRUE(world->LayersCollide(1, 31));

  // Every mistake names the file and the place in it.
  struct Bad {
    const char* collisions;
    const char* where;
  };
  for (Bad bad : {Bad{R"({"Nope": []})", "/collisions/Nope"}, Bad{R"({"Drop": "PickUp"})", "/collisions/Drop"},
                  Bad{R"({"Drop": ["PickUp", 3]})", "/collisions/Drop/1"},
                  Bad{R"({"PickUp": ["Role", "Nope"]})", "/collisions/PickUp/1"},
                  Bad{R"({"a/b": []})", "/collisions/a~1b"}, Bad{"[]", "/collisions"}}) {
    nlohmann::json j = {{"layers", config["layers"]}, {"collisions", nlohmann::json::parse(bad.collisions)}};
    try {
      world->LoadCollisionMatrix(j, "Config/layers.json");
      ADD_FAILURE() << "accepted " << bad.collisions;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "Config/layers.json");
      EXPECT_EQ(e.Where(), bad.where) << e.what();
    }
  }
  EXPECT_TRUE(world->LayersCollide(2, 3)) << "a refused file leaves the matrix as it was";
}

// A scene of bodies, triggers and walls; returns the contact log and the final poses.
std::vector<std::string> RunScript() {
  Engine engine({true, SPINWARD_RESOURCES_DIR});
  engine.Scenes().CreateScene("Run");
  PhysicsSettings settings;
  settings.loadLayerConfig = false;
  engine.AddSystem<PhysicsWorld>(settings);
  std::vector<std::string> log;
  for (int i = 0; i < 24; ++i) {
    SceneObject& o = engine.CreateObject("B" + std::to_string(i));
    o.SetPosition({static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6) - 1.5f});
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetType(i % 3 == 0 ? BodyType::Kinematic : BodyType::Dynamic);
    rb.SetVelocity({std::sin(static_cast<float>(i)) * 3, std::cos(static_cast<float>(i) * 1.7f) * 3});
    if (i % 2) {
      o.AddComponent<CircleCollider>().SetRadius(0.4f);
    } else {
      o.AddComponent<BoxCollider>().SetSize({0.7f, 0.5f});
    }
    if (i % 3 == 0) o.GetComponent<Collider>()->SetTrigger(true);
    o.AddComponent<Recorder>().log = &log;
  }
  for (Vec2 at : {Vec2{0, 4}, Vec2{0, -4}, Vec2{5, 0}, Vec2{-5, 0}}) {
    SceneObject& wall = engine.CreateObject("Wall");
    wall.SetPosition(at);
    wall.AddComponent<BoxCollider>().SetSize(at.x == 0 ? Vec2{10, 0.5f} : Vec2{0.5f, 8});
  }
  engine.RunFrames(180);
  engine.ForEachRoot([&](SceneObject& o) {
    log.push_back(o.Name() + " " + std::to_string(o.Position().x) + " " + std::to_string(o.Position().y));
  });
  return log;
}

TEST(PhysicsRepeatTest, SameSetupGivesTheSameRun) {
  std::vector<std::string> first = RunScript();
  std::vector<std::string> second = RunScript();
  EXPECT_GT(first.size(), 100u);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace sw::physics_test
