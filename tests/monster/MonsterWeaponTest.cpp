/*
 * Checks the blades that some monsters carry: which ids get them, how they turn, what a contact
 * does and when they are hidden. Most cases make a monster through the fixture, reach its blade
 * node through the monster's skill, then call the node directly or let the engine run. Speed is
 * signed: the sign is the direction and the size is the pace, so some checks compare only one of
 * the two. The last two cases leave blades aside and cover a child kept upright under a turning
 * parent and the push-out of a body that overlaps a block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "MonsterFixture.h"
#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "monster/KeepVertical.h"
#include "monster/MonsterActor.h"
#include "monster/MonsterObstacle.h"
#include "monster/MonsterSkillPlain.h"
#include "monster/MonsterWeapon.h"
#include "monster/MonsterWeaponNode.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace sw::monster_test {
namespace {

using Type = ActorBase::Type;
using Camp = ActorBase::Camp;

// Only for monsters whose skill is a MonsterSkillPlain with blades: the cast is unchecked, and
// EXPECT_NE records a failure without stopping the return below it.
MonsterWeaponNode& Node(MonsterActor& m) {
  auto* skill = static_cast<MonsterSkillPlain*>(m.Skill());
  EXPECT_NE(skill->WeaponNode(), nullptr);
  return *skill->WeaponNode();
}

// Every regular id builds; the bladed ones spin at their row's speed, or stand still without one.
TEST_F(MonsterFixture, EveryRegularModelBuildsAndTheBladedOnesCarryTheirRowsSpeed) {
  struct Case {
    int id;
    int blades;
    float speed;
  };
  // In rows with no blades the speed is filler: the loop moves on before comparing it.
  const Case cases[] = {{101, 0, 0},    {102, 0, 0},    {103, 0, 0},    {201, 0, 0},    {1101, 0, 0},   {1102, 2, 90},
                        {1103, 3, 120}, {1201, 2, 150}, {1202, 0, 0},   {1203, 0, 0},   {1204, 1, 120}, {1301, 2, 100},
                        {1302, 0, 0},   {1303, 0, 0},   {1401, 1, 140}};
  float x = 0;
  for (const Case& c : cases) {
    // x grows before each use, so the first monster stands at 5 and each later one 5 units further
    // along.
    MonsterActor& m = Make(c.id, {x += 5, 0});
    ASSERT_EQ(m.ActorState, ActorBase::State::Idle) << c.id;
    // The checked cast and the assert come first because Node casts without checking.
    auto* skill = ComponentCast<MonsterSkillPlain>(m.Skill());
    ASSERT_NE(skill, nullptr) << c.id;
    if (c.blades == 0) {
      EXPECT_EQ(skill->WeaponNode(), nullptr) << c.id;
      continue;
    }
    MonsterWeaponNode& node = Node(m);
    EXPECT_EQ(node.Weapons().size(), static_cast<size_t>(c.blades)) << c.id;
    EXPECT_FLOAT_EQ(node.SpeedCurrent(), c.speed) << c.id;
    for (MonsterWeapon* w : node.Weapons()) {
      EXPECT_TRUE(w->IsInit());
      EXPECT_EQ(w->ActorCamp, Camp::Enemy);
      EXPECT_EQ(w->ActorType, Type::Weapon);
    }
  }
}

TEST_F(MonsterFixture, BladesTurnOnTheGameClock) {
  MonsterActor& m = Make(1102);
  MonsterWeaponNode& node = Node(m);
  const float start = node.Object().LocalRotation();
  Run(0.5);
  // 90 degrees a second for half a second is 45. One frame at 1/60 s turns the blades 1.5 degrees,
  // which the tolerance of 2 covers.
  EXPECT_NEAR(node.Object().LocalRotation() - start, 45, 2);
  Data().DTime().Pause();
  const float paused = node.Object().LocalRotation();
  Run(0.5);
  EXPECT_FLOAT_EQ(node.Object().LocalRotation(), paused);
  Data().DTime().Resume();
}

// What a blade meets, told by the other actor's type: pass-through types neither reverse nor
// attack; the role's blade rings, reverses and is reported.
TEST_F(MonsterFixture, ABladeReversesOnlyOffWhatCountsAsAStrike) {
  struct Case {
    Type type;
    Camp camp;
    bool strikes;
  };
  // Camp alone does not decide: Grass and Stone are both neutral, yet only Stone counts as a
  // strike.
  const Case cases[] = {{Type::Grass, Camp::Neutral, false},       {Type::Bullet, Camp::Friendly, false},
                        {Type::WallVertical, Camp::Neutral, false}, {Type::Weapon, Camp::Friendly, true},
                        {Type::Role, Camp::Friendly, true},         {Type::Stone, Camp::Neutral, true}};
  float x = 0;
  for (const Case& c : cases) {
    MonsterActor& m = Make(1102, {x += 10, 0});
    MonsterWeaponNode& node = Node(m);
    std::vector<int> attacks;
    node.ActionAttack = [&](int id, Vec3) { attacks.push_back(id); };
    MonsterWeapon& blade = *node.Weapons()[0];
    ActorBase& other = Target("Other", c.type, {x + 1, 1}, c.camp, "Prop", true);
    // The contact is handed straight to the node, so the outcome does not hang on the physics step
    // finding an overlap.
    node.WeaponCollision(blade, *blade.OwnCollider(), *other.ActorCollider->Collider());
    if (c.strikes) {
      // The raised pace of 1102 is 240. The direction depends on where the contact lies, so only
      // the size is compared.
      EXPECT_FLOAT_EQ(std::fabs(node.SpeedCurrent()), 240) << EnumName(c.type);
      // Comparing the whole list proves both the id and that the contact was reported exactly
      // once.
      EXPECT_EQ(attacks, std::vector<int>{other.InstanceID()}) << EnumName(c.type);
    } else {
      EXPECT_FLOAT_EQ(node.SpeedCurrent(), 90) << EnumName(c.type);
      EXPECT_TRUE(attacks.empty()) << EnumName(c.type);
    }
  }
}

TEST_F(MonsterFixture, ABladeIgnoresItsOwnMonsterAndUnregisteredColliders) {
  MonsterActor& m = Make(1103);
  MonsterWeaponNode& node = Node(m);
  int attacks = 0;
  node.ActionAttack = [&](int, Vec3) { ++attacks; };
  MonsterWeapon& blade = *node.Weapons()[0];
  // Three contacts that must count for nothing: the monster's own body, a sibling blade on the
  // same node, and a collider on an object that has no actor.
  node.WeaponCollision(blade, *blade.OwnCollider(), *m.ActorCollider->Collider());
  node.WeaponCollision(blade, *blade.OwnCollider(), *node.Weapons()[1]->OwnCollider());
  SceneObject& loose = engine().CreateObject("Loose");
  auto& circle = loose.AddComponent<CircleCollider>();
  node.WeaponCollision(blade, *blade.OwnCollider(), circle);
  EXPECT_EQ(attacks, 0);
  // Still the row's speed with its sign, so the spin was neither raised nor reversed.
  EXPECT_FLOAT_EQ(node.SpeedCurrent(), 120);
}

TEST_F(MonsterFixture, TheSpinTurnsAwayFromTheStrikeAndANewStrikeRestartsTheCountdown) {
  MonsterActor& m = Make(1102);  // 90, up 240 for 0.5 s
  MonsterWeaponNode& node = Node(m);
  Data().DTime().Pause();  // the blades stand still; the countdown runs on the engine clock
  MonsterWeapon& blade = *node.Weapons()[0];  // along +x at rest
  Collider& self = *blade.OwnCollider();
  // Struck from above the blade: the spin turns clockwise, away from it.
  node.DoSpeedUp(self, {1, 1});
  EXPECT_FLOAT_EQ(node.SpeedCurrent(), -240);
  Run(0.3);
  node.DoSpeedUp(self, {1, -1});
  EXPECT_FLOAT_EQ(node.SpeedCurrent(), 240);
  // This is 0.65 s after the first strike but 0.35 s after the second. Had the first 0.5 s
  // countdown kept running, the spin would already be back at 90.
  Run(0.35);
  EXPECT_FLOAT_EQ(node.SpeedCurrent(), 240);
  Run(0.2);
  EXPECT_FLOAT_EQ(node.SpeedCurrent(), 90);
  // A strike in line with the blade (no cross product) still picks a way.
  node.DoSpeedUp(self, Vec3(node.Object().Position()));
  EXPECT_FLOAT_EQ(node.SpeedCurrent(), -240);
  Run(0.6);
  // The end of the countdown restores the pace but keeps the direction the strike gave.
  EXPECT_FLOAT_EQ(node.SpeedCurrent(), -90);
  Data().DTime().Resume();
}

TEST_F(MonsterFixture, HidingTheBladesEndsARaisedSpin) {
  MonsterActor& m = Make(1102);
  MonsterWeaponNode& node = Node(m);
  node.DoSpeedUp(*node.Weapons()[0]->OwnCollider(), {1, 1});
  node.SetWeaponShow(false);
  // No frame runs after the strike, so hiding itself must drop 240 to 90 without waiting for the
  // countdown; the clockwise sign stays.
  EXPECT_FLOAT_EQ(node.SpeedCurrent(), -90);
  EXPECT_FALSE(node.Object().ActiveSelf());
}

TEST_F(MonsterFixture, BladeStrikesHurtOnlyTheFriendlyCamp) {
  MonsterActor& m = Make(1102);  // ATK 1
  ActorBase& friendly = Target("Friend", Type::Role, {50, 0}, Camp::Friendly);
  ActorBase& enemy = Target("Foe", Type::Monster, {60, 0}, Camp::Enemy);
  ActorBase& neutral = Target("Stone", Type::Stone, {70, 0}, Camp::Neutral);
  m.Skill()->DoWeaponAttack(friendly.InstanceID(), {});
  m.Skill()->DoWeaponAttack(enemy.InstanceID(), {});
  m.Skill()->DoWeaponAttack(neutral.InstanceID(), {});
  // An id that belongs to none of the targets must be passed over without harm.
  m.Skill()->DoWeaponAttack(-5, {});
  // Targets start with 10 life, and one strike takes the monster's ATK of 1.
  EXPECT_EQ(friendly.ActorAttribute->Life, 9);
  EXPECT_EQ(enemy.ActorAttribute->Life, 10);
  EXPECT_EQ(neutral.ActorAttribute->Life, 10);
}

// Through physics: a friendly body in a turning blade's way is struck, and the blade reverses.
TEST_F(MonsterFixture, ATurningBladeStrikesAFriendlyBodyInItsWay) {
  MonsterActor& m = Make(1102, {0, 0});
  ActorBase& role = Target("Role", Type::Role, {0, 1.0f}, Camp::Friendly, "Role", false, 0.3f);
  // A blade starting along +x needs about a second at 90 degrees a second to point at the role
  // straight above, so 1.2 s is enough for contact.
  Run(1.2);
  EXPECT_LT(role.ActorAttribute->Life, 10);
  // Checking only the sign makes it irrelevant whether the raised spin has already run out.
  EXPECT_LT(Node(m).SpeedCurrent(), 0);
}

TEST_F(MonsterFixture, ADeadMonstersBladesAreHidden) {
  MonsterActor& m = Make(1201);
  m.BeAttack(100, {}, Type::Weapon);
  // Checked with no frame in between: the blades must vanish as part of dying.
  EXPECT_FALSE(Node(m).Object().ActiveSelf());
}

TEST_F(MonsterFixture, AnUprightChildCancelsItsParentsTurn) {
  SceneObject& parent = engine().CreateObject("Spinner");
  SceneObject& child = engine().CreateObject("Label");
  child.SetParent(&parent);
  child.AddComponent<KeepVertical>();
  parent.SetRotation(70);
  Run(1.0 / 60);
  EXPECT_NEAR(child.Rotation(), 0, 1e-4);
  parent.SetRotation(-200);
  Run(1.0 / 60);
  // The remainder folds whole turns away, so an upright child that reads as 360 still compares as
  // 0.
  EXPECT_NEAR(std::remainder(child.Rotation(), 360.f), 0, 1e-4);
}

// A monster placed overlapping a block stays put on its first frame and is pushed out after.
TEST_F(MonsterFixture, ThePushOutWaitsForTheFirstFrame) {
  SceneObject& block = engine().CreateObject("Block");
  block.AddComponent<BoxCollider>().SetSize({1, 1});

  SceneObject& body = engine().CreateObject("Mover");
  // The block reaches to x = 0.5 and the circle's radius is 0.3, so they stop touching at 0.8.
  // Starting at 0.6 leaves an overlap of 0.2 to push out.
  body.SetPosition({0.6f, 0});
  body.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
  auto& actor = body.AddComponent<ActorBase>();
  SceneObject& child = engine().CreateObject("Obstacle");
  child.SetParent(&body);
  auto& circle = child.AddComponent<CircleCollider>();
  circle.SetRadius(0.3f);
  circle.SetTrigger(true);
  auto& obstacle = child.AddComponent<MonsterObstacle>();
  // Wired by hand because the object is built in code and not from a prefab.
  obstacle._selfCol = Ref<Collider>(&circle);
  // The actor sits on the parent, so the obstacle has to find its owner up the hierarchy.
  EXPECT_EQ(obstacle.Owner(), &actor);
  EXPECT_FALSE(obstacle.IsFix());

  // Physics steps before its first frame is over (a long first frame) push nothing.
  world_->FixedStep(1.0f / 60);
  // Stepping the world directly moves physics on without completing an engine frame, which is what
  // the obstacle waits for.
  world_->FixedStep(1.0f / 60);
  world_->FixedStep(1.0f / 60);
  EXPECT_FLOAT_EQ(body.Position().x, 0.6f);
  Run(1.0 / 60);
  EXPECT_TRUE(obstacle.IsFix());
  Run(0.1);
  // Clear of the block at 0.8, less a little slack for the solver.
  EXPECT_GE(body.Position().x, 0.79f);
  // Both centres lie at y = 0, where a push direction worked out from a zero offset could become
  // NaN.
  EXPECT_TRUE(std::isfinite(body.Position().y));
}

}  // namespace
}  // namespace sw::monster_test
