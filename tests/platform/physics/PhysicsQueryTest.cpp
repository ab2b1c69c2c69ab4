/*
 * Checks the overlap queries and the distance and closest-point geometry against a small fixed
 * scene and hand-worked shapes. The fixture builds the scene and runs one frame; each query then
 * writes collider pointers into a caller's buffer and returns how many it wrote. Names turns those
 * entries into object names in result order, so the expected lists pin the order as well as the
 * set. The geometry tests work on plain PhysicsShape values without an engine, and the last test
 * asks the same questions through collider components, which add the object's position, scale and
 * enabled state.
 */
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsTestKit.h"

namespace sw::physics_test {
namespace {

// Reads just the first count entries, because the shared buffer may still hold pointers from an
// earlier query beyond them. The count must not exceed the size of the span.
std::vector<std::string> Names(std::span<Collider*> hits, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(hits[static_cast<size_t>(i)]->Object().Name());
  return out;
}

class PhysicsQueryTest : public PhysicsFixture {
 protected:
  // The base SetUp comes first, since it creates the scene and the world that Body and the queries
  // use. Along the x axis, Wall covers -0.5..0.5, the trigger Drop 1.5..2.5 and Mon 3.5..4.5, so
  // the cases below can be checked by plain interval arithmetic.
  void SetUp() override {
    PhysicsFixture::SetUp();
    SceneObject& wall = Body("Wall", {0, 0}, Kind::None);
    wall.SetLayer(13);
    Box(wall, {1, 1});
    SceneObject& drop = Body("Drop", {2, 0}, Kind::None);
    drop.SetLayer(15);
    Circle(drop, 0.5f, true);
    SceneObject& mon = Body("Mon", {4, 0}, Kind::Kinematic);
    mon.SetLayer(10);
    Circle(mon, 0.5f);
    SceneObject& rotated = Body("Rotated", {0, 3}, Kind::Kinematic);
    rotated.SetLayer(10);
    // At 45 degrees the long axis runs through (0.6, 3.6), which is 0.85 from the centre and
    // within the half length of 1. The point (0.6, 3.0) is 0.42 off that axis, well beyond the
    // half thickness of 0.1.
    rotated.SetRotation(45);
    Box(rotated, {2, 0.2f});
    // Lies over Wall and reaches out to 1.5, so a query near the origin that ignored the active
    // state would report an extra name.
    SceneObject& hidden = Body("Hidden", {0, 0}, Kind::None);
    Box(hidden, {3, 3});
    hidden.SetActive(false);
    Steps(1);
  }
  std::array<Collider*, 100> hits{};
};

struct QueryCase {
  const char* name;
  std::function<int(PhysicsWorld&, std::span<Collider*>)> query;
  std::vector<std::string> expected;
};

TEST_F(PhysicsQueryTest, OverlapQueriesFilterByShapeLayerAndTrigger) {
  const uint32_t all = 0xffffffffu;
  // Bit n of the mask selects layer n, so this one admits Mon and Rotated but neither Wall (13)
  // nor Drop (15).
  const uint32_t monsters = 1u << 10;
  // The circle at (1, 0) spans x -0.1..2.1: it meets Wall and Drop and stops short of Mon. The
  // corner case is 0.6 * sqrt(2) = 0.85 from Wall's corner, just over its radius of 0.8, although
  // the bounding boxes do overlap. The box at (3, 0) spans 1.9..4.1 and touches both circles;
  // turned upright it spans only 2.85..3.15 and fits between them. The cases with an empty filter
  // still expect Drop, so the default filter includes triggers.
  const std::vector<QueryCase> cases = {
      {"circle reaching wall and drop",
       [&](PhysicsWorld& w, std::span<Collider*> out) { return w.OverlapCircle({1, 0}, 1.1f, {all, true}, out); },
       {"Wall", "Drop"}},
      {"same circle without triggers",
       [&](PhysicsWorld& w, std::span<Collider*> out) { return w.OverlapCircle({1, 0}, 1.1f, {all, false}, out); },
       {"Wall"}},
      {"same circle, monsters only",
       [&](PhysicsWorld& w, std::span<Collider*> out) { return w.OverlapCircle({1, 0}, 1.1f, {monsters, true}, out); },
       {}},
      {"circle just short of the wall's corner",
       [&](PhysicsWorld& w, std::span<Collider*> out) { return w.OverlapCircle({1.1f, 1.1f}, 0.8f, {}, out); },
       {}},
      {"box over drop and monster",
       [&](PhysicsWorld& w, std::span<Collider*> out) { return w.OverlapBox({3, 0}, {2.2f, 0.5f}, 0, {}, out); },
       {"Drop", "Mon"}},
      {"thin box turned upright misses the row",
       [&](PhysicsWorld& w, std::span<Collider*> out) { return w.OverlapBox({3, 0}, {2.2f, 0.3f}, 90, {}, out); },
       {}},
      {"point on the turned box's axis",
       [&](PhysicsWorld& w, std::span<Collider*> out) { return w.OverlapCircle({0.6f, 3.6f}, 0.01f, {}, out); },
       {"Rotated"}},
      {"point beside the turned box",
       [&](PhysicsWorld& w, std::span<Collider*> out) { return w.OverlapCircle({0.6f, 3.0f}, 0.01f, {}, out); },
       {}},
  };
  for (const QueryCase& c : cases) {
    int n = c.query(*world, hits);
    EXPECT_EQ(Names(hits, n), c.expected) << c.name;
  }
}

TEST_F(PhysicsQueryTest, ColliderShapeQueryLeavesOutItselfAndItsBody) {
  SceneObject& bomb = Body("Bomb", {1, 0}, Kind::Kinematic);
  Circle(bomb, 1.1f, true);
  // Part has no Rigidbody of its own and hangs below Bomb, and its circle overlaps Bomb's. Its
  // absence from the results shows that colliders of the querying body are skipped, not just the
  // querying collider.
  SceneObject& part = Body("Part", {}, Kind::None, &bomb);
  Circle(part, 0.2f);
  int n = world->OverlapCollider(*bomb.GetComponent<Collider>(), {}, hits);
  EXPECT_EQ(Names(hits, n), (std::vector<std::string>{"Wall", "Drop"}));
  n = world->OverlapCollider(*bomb.GetComponent<Collider>(), {1u << 15, true}, hits);
  EXPECT_EQ(Names(hits, n), (std::vector<std::string>{"Drop"}));
}

TEST_F(PhysicsQueryTest, QueriesSeeJoinsAtOnceAndStopAtTheBuffer) {
  // Joined this frame, before any step.
  for (int i = 0; i < 5; ++i) Circle(Body("Stack" + std::to_string(i), {10, 0}, Kind::None), 0.5f, true);
  std::array<Collider*, 3> small{};
  // Five colliders match but the buffer holds three. The result is the number written, so a full
  // buffer does not tell the caller that more were found.
  EXPECT_EQ(world->OverlapCircle({10, 0}, 1, {}, small), 3);
  EXPECT_EQ(Names(small, 3), (std::vector<std::string>{"Stack0", "Stack1", "Stack2"}));

  // Two ways of leaving the world, by object and by collider; both must show in the next query
  // with no step between.
  engine.Find("Stack1")->SetActive(false);
  engine.Find("Stack2")->GetComponent<Collider>()->SetEnabled(false);
  int n = world->OverlapCircle({10, 0}, 1, {}, hits);
  EXPECT_EQ(Names(hits, n), (std::vector<std::string>{"Stack0", "Stack3", "Stack4"}));
  EXPECT_EQ(world->OverlapCircle({0, 0}, 0.1f, {}, hits), 1);  // the hidden box is not found
}

struct PointCase {
  const char* name;
  PhysicsShape shape;
  Vec2 point;
  Vec2 expected;
};

TEST(PhysicsGeometryTest, ClosestPointInsideYieldsItselfOutsideTheOutline) {
  // Half the diagonal of a 2 x 2 box, which is how far its corner reaches along x when turned by
  // 45 degrees. That is also why (1.2, 0) counts as inside the turned box, while an upright one
  // would end at x = 1.
  const float r2 = std::sqrt(2.0f);
  const std::vector<PointCase> cases = {
      {"outside a circle", PhysicsShape::Circle({1, 1}, 1), {4, 1}, {2, 1}},
      {"inside a circle", PhysicsShape::Circle({1, 1}, 1), {1.5f, 1.2f}, {1.5f, 1.2f}},
      {"beside a box face", PhysicsShape::Box({0, 0}, {2, 4}, 0), {3, 1}, {1, 1}},
      {"off a box corner", PhysicsShape::Box({0, 0}, {2, 4}, 0), {3, 5}, {1, 2}},
      {"inside a box", PhysicsShape::Box({0, 0}, {2, 4}, 0), {-0.5f, 1.5f}, {-0.5f, 1.5f}},
      {"toward a turned box's corner", PhysicsShape::Box({0, 0}, {2, 2}, 45), {3, 0}, {r2, 0}},
      {"inside a turned box", PhysicsShape::Box({0, 0}, {2, 2}, 45), {1.2f, 0}, {1.2f, 0}},
  };
  for (const PointCase& c : cases) {
    Vec2 got = c.shape.ClosestPoint(c.point);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.name;
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.name;
  }
}

// In each case pointB equals pointA + normal * distance, also for a negative distance: for the
// overlapping circles, (0, 1) - 0.5 * (0, 1) = (0, 0.5). Keep to this when adding a case.
struct DistanceCase {
  const char* name;
  PhysicsShape a, b;
  float distance;
  Vec2 normal;
  Vec2 pointA, pointB;
};

TEST(PhysicsGeometryTest, DistanceGivesPointsAndANormalAlsoWhenOverlapping) {
  // A circle centre inside a box leaves by the nearest face: 0.2 up to y = 1 plus the radius 0.5
  // gives a depth of 0.7. Swapping the two shapes flips the normal and exchanges the points. The
  // overlapping boxes share 0.5 in x and 1.8 in y, so the normal follows x, the shallower axis.
  const std::vector<DistanceCase> cases = {
      {"circles apart", PhysicsShape::Circle({0, 0}, 1), PhysicsShape::Circle({4, 0}, 1), 2, {1, 0}, {1, 0}, {3, 0}},
      {"circles overlapping", PhysicsShape::Circle({0, 0}, 1), PhysicsShape::Circle({0, 1.5f}, 1), -0.5f, {0, 1},
       {0, 1}, {0, 0.5f}},
      {"box and circle apart", PhysicsShape::Box({0, 0}, {2, 2}, 0), PhysicsShape::Circle({3, 0}, 0.5f), 1.5f,
       {1, 0}, {1, 0}, {2.5f, 0}},
      {"circle centre inside a box", PhysicsShape::Box({0, 0}, {2, 2}, 0), PhysicsShape::Circle({0.2f, 0.8f}, 0.5f),
       -0.7f, {0, 1}, {0.2f, 1}, {0.2f, 0.3f}},
      {"circle and box, circle first", PhysicsShape::Circle({0.2f, 0.8f}, 0.5f), PhysicsShape::Box({0, 0}, {2, 2}, 0),
       -0.7f, {0, -1}, {0.2f, 0.3f}, {0.2f, 1}},
      {"boxes overlapping", PhysicsShape::Box({0, 0}, {2, 2}, 0), PhysicsShape::Box({1.5f, 0.2f}, {2, 2}, 0), -0.5f,
       {1, 0}, {1, -0.8f}, {0.5f, -0.8f}},
      {"boxes corner to corner", PhysicsShape::Box({0, 0}, {2, 2}, 0), PhysicsShape::Box({4, 4}, {2, 2}, 0),
       std::sqrt(8.0f), {std::sqrt(0.5f), std::sqrt(0.5f)}, {1, 1}, {3, 3}},
  };
  for (const DistanceCase& c : cases) {
    ColliderDistance d = ShapeDistance(c.a, c.b);
    EXPECT_TRUE(d.isValid) << c.name;
    EXPECT_EQ(d.isOverlapped, c.distance <= 0) << c.name;
    EXPECT_NEAR(d.distance, c.distance, 1e-4f) << c.name;
    EXPECT_NEAR(d.normal.x, c.normal.x, 1e-4f) << c.name;
    EXPECT_NEAR(d.normal.y, c.normal.y, 1e-4f) << c.name;
    EXPECT_NEAR(d.pointA.x, c.pointA.x, 1e-4f) << c.name;
    EXPECT_NEAR(d.pointA.y, c.pointA.y, 1e-4f) << c.name;
    EXPECT_NEAR(d.pointB.x, c.pointB.x, 1e-4f) << c.name;
    EXPECT_NEAR(d.pointB.y, c.pointB.y, 1e-4f) << c.name;
    // Moving B by the normal times -distance (a little further) turns overlap into separation
    // and separation into overlap.
    PhysicsShape moved = c.b.Transformed(c.normal * -c.distance * 1.001f, 1, 0);
    EXPECT_EQ(ShapesOverlap(c.a, c.b), c.distance <= 0) << c.name;
    // The factor 1.001 steps past mere touching, where rounding could decide the answer: circles 2
    // apart are moved by 2.002 and then overlap by 0.002.
    EXPECT_NE(ShapesOverlap(c.a, moved), c.distance <= 0) << c.name;
  }
}

TEST_F(PhysicsQueryTest, CollidersAnswerDistanceAndClosestPointWhereTheyAre) {
  SceneObject& blade = Body("Blade", {1.2f, 0.9f}, Kind::Kinematic);
  // The scale acts on the size and the offset alike: the width 0.5 becomes 1 and the offset 0.1
  // becomes 0.2, which centres the box at x = 1.4.
  blade.SetLocalScale({2, 1});
  auto& edge = Box(blade, {0.5f, 0.2f});
  edge.SetOffset({0.1f, 0});
  Collider& wall = *engine.Find("Wall")->GetComponent<Collider>();
  ColliderDistance d = edge.Distance(wall);
  // The blade spans x 0.9..1.9 (scaled), y 0.8..1.0; the wall's corner is at (0.5, 0.5).
  ASSERT_TRUE(d.isValid);
  EXPECT_NEAR(d.distance, std::sqrt(0.4f * 0.4f + 0.3f * 0.3f), 1e-4f);
  EXPECT_NEAR(d.pointA.x, 0.9f, 1e-4f);
  EXPECT_NEAR(d.pointA.y, 0.8f, 1e-4f);
  EXPECT_NEAR(d.pointB.x, 0.5f, 1e-4f);
  // The point is level with the blade, so the nearest outline point lies straight across on the
  // left face.
  EXPECT_NEAR(edge.ClosestPoint({0, 0.9f}).x, 0.9f, 1e-4f);
  Vec2 inside{1.5f, 0.95f};
  EXPECT_EQ(edge.ClosestPoint(inside), inside);

  // A disabled collider can give no distance, and the caller learns this from isValid rather than
  // from the number.
  blade.GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(edge.Distance(wall).isValid);
  EXPECT_NEAR(edge.ClosestPoint({0, 0.9f}).x, 0.9f, 1e-4f);  // still answered from the object
}

}  // namespace
}  // namespace sw::physics_test
