#include <array>
#include <cmath>

#include "platform/physics/PhysicsTestKit.h"

namespace sw::physics_test {
namespace {

TEST_F(PhysicsFixture, DynamicBodyWritesItsPoseBackToItsObject) {
  world->SetGravity({0, -10});
  SceneObject& ball = Body("Ball", {0, 0}, Kind::Dynamic);
  Circle(ball, 0.5f);
  auto& rb = *ball.GetComponent<Rigidbody>();
  rb.SetGravityScale(0.5f);
  rb.SetVelocity({1, 0});  // before it joins: kept for when it does
  Steps(60);
  EXPECT_NEAR(ball.Position().x, 1, 1e-3f);
  EXPECT_NEAR(ball.Position().y, -5.0f * 61 / 120, 1e-3f);  // semi-implicit steps of g/2
  EXPECT_EQ(ball.Position(), rb.Position());
}

TEST_F(PhysicsFixture, MoveRequestsTravelNearAndPlaceFar) {
  SceneObject& mover = Body("Mover", {0, 0}, Kind::Kinematic);
  Circle(mover, 0.2f, true);
  auto& rb = *mover.GetComponent<Rigidbody>();
  SceneObject& midway = Body("Midway", {2.5f, 0}, Kind::None);
  Circle(midway, 0.3f, true);
  SceneObject& target = Body("Target", {5, 0}, Kind::None);
  Circle(target, 0.3f, true);
  Steps(1);

  rb.MovePosition({0.5f, 0.25f});
  rb.MoveRotation(30);
  Steps(1);
  EXPECT_NEAR(mover.Position().x, 0.5f, 1e-5f);
  EXPECT_NEAR(mover.Position().y, 0.25f, 1e-5f);
  EXPECT_NEAR(mover.Rotation(), 30, 1e-3f);
  EXPECT_EQ(rb.Velocity(), Vec2{});  // the request lends a velocity for one step only
  EXPECT_EQ(rb.AngularVelocity(), 0);

  rb.MovePosition({5, 0});  // beyond a step's reach: placed there, passing nothing
  rb.MoveRotation(-170);    // the short way round is 160 degrees: placed too
  Steps(1);
  EXPECT_EQ(mover.Position(), (Vec2{5, 0}));
  EXPECT_NEAR(mover.Rotation(), -170, 1e-3f);
  EXPECT_EQ(Count("Midway TriggerEnter Mover"), 0);
  EXPECT_EQ(Count("Target TriggerEnter Mover"), 1);
}

TEST_F(PhysicsFixture, BodiesFollowObjectsMovedThroughTheirTransform) {
  SceneObject& k = Body("K", {0, 0}, Kind::Kinematic);
  Box(k, {1, 1}, true);
  SceneObject& d = Body("D", {0, 5}, Kind::Dynamic);
  Circle(d, 0.5f);
  d.GetComponent<Rigidbody>()->SetVelocity({0, 3});
  SceneObject& drop = Body("Drop", {4, 0}, Kind::None);
  Circle(drop, 0.3f, true);
  Steps(1);

  k.SetPosition({4, 0.2f});  // a tween moves it onto the drop
  k.SetRotation(50);
  d.SetPosition({-10, 0});
  // Until the step takes the new poses over, the bodies report them, so a move request made
  // now starts from where the object was put.
  EXPECT_EQ(k.GetComponent<Rigidbody>()->Position(), (Vec2{4, 0.2f}));
  EXPECT_FLOAT_EQ(k.GetComponent<Rigidbody>()->Rotation(), 50);
  EXPECT_EQ(d.GetComponent<Rigidbody>()->Position(), (Vec2{-10, 0}));
  k.GetComponent<Rigidbody>()->MoveRotation(k.GetComponent<Rigidbody>()->Rotation() + 10);
  Steps(1);
  EXPECT_NEAR(k.Rotation(), 60, 1e-3f);
  EXPECT_EQ(k.GetComponent<Rigidbody>()->Position(), (Vec2{4, 0.2f}));
  EXPECT_EQ(Count("Drop TriggerEnter K"), 1);
  EXPECT_NEAR(d.Position().x, -10, 1e-5f);
  EXPECT_NEAR(d.Position().y, 3.0f / 60, 1e-4f);  // placed, then kept its velocity

  // A moved parent carries a body-less trigger along.
  SceneObject& frame = Body("Frame", {0, -5}, Kind::None);
  SceneObject& line = Body("Line", {0, -5}, Kind::None, &frame);
  Box(line, {3, 0.2f}, true);
  Steps(1);
  frame.SetPosition({4, 0});
  Steps(1);
  EXPECT_EQ(Count("Drop TriggerEnter Line"), 0);  // two static colliders never meet
  EXPECT_EQ(Count("Line TriggerEnter K"), 1);
}

TEST_F(PhysicsFixture, ChildBodyKeepsItsPlaceOnAMovingParent) {
  SceneObject& role = Body("Role", {0, 0}, Kind::Dynamic);
  Circle(role, 0.4f);
  role.GetComponent<Rigidbody>()->SetFixedRotation(true);
  SceneObject& blade = Body("Blade", {1, 0}, Kind::Kinematic, &role);
  Box(blade, {1, 0.1f}, true).SetOffset({0.5f, 0});
  auto& roleBody = *role.GetComponent<Rigidbody>();
  auto& bladeBody = *blade.GetComponent<Rigidbody>();
  SceneObject& monster = Body("Monster", {3.2f, 0}, Kind::Kinematic);
  Circle(monster, 0.3f);

  for (int i = 1; i <= 36; ++i) {
    roleBody.MovePosition(roleBody.Position() + Vec2{0.05f, 0});
    bladeBody.MoveRotation(bladeBody.Rotation() + 10);
    Steps(1);
    ASSERT_NEAR(blade.LocalPosition().x, 1, 1e-4f) << i;
    ASSERT_NEAR(blade.LocalPosition().y, 0, 1e-4f) << i;
    ASSERT_NEAR(WrapAngle(blade.LocalRotation() - 10.0f * i), 0, 1e-2f) << i;
    // The body stands where its object is when contacts are found.
    ASSERT_NEAR(bladeBody.Position().x, role.Position().x + 1, 1e-4f) << i;
  }
  EXPECT_NEAR(role.Position().x, 1.8f, 1e-3f);
  // Pointing right at the end of each turn, the blade tip (x up to 2.8 + 1) reaches the monster.
  EXPECT_EQ(Count("Monster TriggerEnter Blade"), 1);
}

TEST_F(PhysicsFixture, FixedRotationKeepsABodyUpright) {
  for (bool fixed : {false, true}) {
    SceneObject& crate = Body(fixed ? "Fixed" : "Free", {fixed ? 10.0f : 0.0f, 0}, Kind::Dynamic);
    Box(crate, {1, 1});
    crate.GetComponent<Rigidbody>()->SetFixedRotation(fixed);
    SceneObject& ram = Body("Ram", {crate.Position().x - 2, 0.4f}, Kind::Kinematic);
    Circle(ram, 0.2f);
    ram.GetComponent<Rigidbody>()->SetVelocity({3, 0});
  }
  Steps(40);
  EXPECT_GT(std::fabs(engine.Find("Free")->Rotation()), 1);
  EXPECT_EQ(engine.Find("Fixed")->Rotation(), 0);
  EXPECT_GT(engine.Find("Fixed")->Position().x, 10.5f);
}

TEST_F(PhysicsFixture, ShapesFollowScaleAndSurviveDegenerateSizes) {
  // Sizes Box2D cannot take as they are: they still join, and queries see their true shape.
  struct Odd {
    Vec2 size;
    Vec2 parentScale;
    float parentRotation;
  };
  const std::vector<Odd> odd = {{{0, 0}, {1, 1}, 0}, {{5, 0.001f}, {1, 1}, 0}, {{1, 1}, {3, 0.002f}, 30}, {{1, 1}, {-2, 1}, 45}};
  for (size_t i = 0; i < odd.size(); ++i) {
    SceneObject& holder = Body("Holder" + std::to_string(i), {10.0f * static_cast<float>(i), 20}, Kind::None);
    holder.SetLocalScale(odd[i].parentScale);
    holder.SetRotation(odd[i].parentRotation);
    SceneObject& part = Body("Odd" + std::to_string(i), {10.0f * static_cast<float>(i), 20}, Kind::Dynamic, &holder);
    part.SetRotation(-odd[i].parentRotation);  // turned back within a stretched parent: a sheared box
    Box(part, odd[i].size);
  }
  Steps(2);
  std::array<Collider*, 4> hits{};
  EXPECT_EQ(world->OverlapCircle({0, 20}, 0.01f, {}, hits), 1);
  EXPECT_EQ(world->OverlapCircle({12.4f, 20}, 0.01f, {}, hits), 1);
  EXPECT_EQ(world->OverlapCircle({12.6f, 20}, 0.01f, {}, hits), 0);

  // A collider on a child grows with its body's object.
  SceneObject& mon = Body("Mon", {0, 0}, Kind::Kinematic);
  SceneObject& model = Body("Model", {1, 0}, Kind::None, &mon);
  Circle(model, 0.5f);
  Steps(1);
  EXPECT_EQ(world->OverlapCircle({2.2f, 0}, 0.1f, {}, hits), 0);
  mon.SetLocalScale({2, 2});  // the child sits at (2, 0) with radius 1 now
  Steps(1);
  EXPECT_EQ(world->OverlapCircle({2.9f, 0}, 0.05f, {}, hits), 1);
  EXPECT_EQ(model.GetComponent<Collider>()->WorldShape().radius, 1);
}

TEST(PhysicsJoinTest, WorldAddedLaterTakesInRunningColliders) {
  Engine engine({true, SPINWARD_RESOURCES_DIR});
  engine.Scenes().CreateScene("Late");
  SceneObject& a = engine.CreateObject("A");
  a.AddComponent<CircleCollider>().SetTrigger(true);
  SceneObject& b = engine.CreateObject("B");
  b.SetPosition({0.5f, 0});
  b.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
  b.AddComponent<CircleCollider>();
  engine.RunFrames(1);
  auto& world = engine.AddSystem<PhysicsWorld>();  // reads Config/layers from the resources
  EXPECT_EQ(world.ColliderCount(), 2);
  engine.RunFrames(1);
  EXPECT_TRUE(world.IsTouching(*a.GetComponent<Collider>(), *b.GetComponent<Collider>()));
  EXPECT_FALSE(world.LayersCollide(15, 10));  // Drop meets only collectors in the shipped matrix
  EXPECT_TRUE(world.LayersCollide(15, 16));
}

}  // namespace
}  // namespace sw::physics_test
