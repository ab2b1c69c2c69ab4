// The role keeps pace with the scrolling walls; its sprint and acceleration are timed states of
// the move component on the game clock.
#include "RoleMotionFixture.h"
#include "platform/physics/Rigidbody.h"
#include "role/RoleMove.h"

namespace sw::role_motion_test {
namespace {

class RoleMoveTest : public RoleMotionFixture {
 protected:
  // Each call makes a new object with its own mover, so cases in a loop do not affect one another.
  // The expectations below rest on these numbers: 4 units per second for moving, 6 for a
  // knock-back that lasts 0.2 s.
  template <class M>
  M& Mover() {
    SceneObject& o = engine().CreateObject("Role");
    o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
    M& move = o.AddComponent<M>();
    move.SetMoveSpeed(4);
    move.InitRetreatSpeed(6, 0.2f);
    return move;
  }
  static Vec2 At(const ActorMove& m) { return m.Object().Position(); }
};

TEST_F(RoleMoveTest, UpAddsTheWallSpeedDownTheDownBoostBothRaisedByTheSpeedUpPercentage) {
  Battle().WallMoveSpeed = 1;
  Battle().AttributeOverlay(GTable::AttributeID::MoveDownSpeedAdd, 0.5f);
  Battle().AttributeOverlay(GTable::AttributeID::SpeedUpPecent, 0.25f);
  RoleMove& move = Mover<RoleMove>();
  // The wall speed and the down boost go into the vertical part only, and the percentage scales
  // the whole. For {-0.6, 0.8}: x is -0.6 * 4 * 1.25 = -3 and y is 0.8 * (4 + 1) * 1.25 = 5.
  struct Case {
    Vec2 dir;
    Vec2 speed;
  } cases[] = {
      {{0, 1}, {0, (4 + 1) * 1.25f}},
      {{0, -1}, {0, -(4 + 0.5f) * 1.25f}},
      {{1, 0}, {4 * 1.25f, 0}},
      {{-0.6f, 0.8f}, {-0.6f * 4 * 1.25f, 0.8f * 5 * 1.25f}},
  };
  for (const Case& c : cases) {
    move.Move(c.dir);
    EXPECT_NEAR(move.CurrentMoveSpeed().x, c.speed.x, 1e-5f) << c.dir.x << "," << c.dir.y;
    EXPECT_NEAR(move.CurrentMoveSpeed().y, c.speed.y, 1e-5f) << c.dir.x << "," << c.dir.y;
  }
}

TEST_F(RoleMoveTest, AReleasedStickDriftsAtWallSpeedInBattleAndStandsInTheHub) {
  Battle().WallMoveSpeed = 1.5f;
  RoleMove& battle = Mover<RoleMove>();
  battle.SetMoveWithScene(true);
  RoleMove& hub = Mover<RoleMove>();
  hub.SetMoveWithScene(false);
  for (RoleMove* m : {&battle, &hub}) {
    // Moving first gives the release something to undo; releasing still leaves the mover in its
    // moving state.
    m->Move({0, 1});
    m->Move({0, 0});
    EXPECT_TRUE(m->IsMoving());
  }
  engine().RunSeconds(1);
  EXPECT_NEAR(At(battle).y, 1.5f, 1e-3f);
  EXPECT_EQ(At(hub), (Vec2{0, 0}));
}

TEST_F(RoleMoveTest, TheBeadFactorScalesMoveAndKnockBack) {
  RoleMove& move = Mover<RoleMove>();
  move.Move({1, 0});
  move.Retreat({0, 1});
  move.SetBeadSpeedUp(2);
  // Move and knock-back add up and the factor scales both: 4 * 2 to the side, 6 * 2 upwards. It is
  // set last, so it also applies to speeds already in force.
  EXPECT_EQ(move.FinalSpeed(), (Vec2{8, 12}));
}

TEST_F(RoleMoveTest, ASprintBeforeAnyInputGoesStraightUpDeafToTheStick) {
  RoleMove2& move = Mover<RoleMove2>();
  move.SetMoveWithScene(false);
  move.StartSprint(10, 0.5f);
  move.Move({1, 0});
  EXPECT_TRUE(move.IsSprint());
  engine().RunSeconds(0.25);
  EXPECT_NEAR(At(move).x, 0, 1e-4f);
  // A quarter of a second at 10 units per second, straight up, although the stick points right.
  EXPECT_NEAR(At(move).y, 2.5f, 0.01f);
}

TEST_F(RoleMoveTest, ASprintGoesAlongTheLastDirectionAndEndsOnTheLastStickInput) {
  struct Case {
    const char* name;
    Vec2 during;  // the stick's last direction during the sprint
    Vec2 after;   // velocity once it ended
  } cases[] = {
      {"held right", {1, 0}, {4, 0}},
      {"released", {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    RoleMove2& move = Mover<RoleMove2>();
    move.Move({0, -1});  // the direction the sprint takes
    move.StartSprint(10, 0.5f);
    EXPECT_EQ(move.SprintSpeed(), (Vec2{0, -10})) << c.name;
    // Two inputs arrive during the sprint, and only the second may count afterwards; the left turn
    // must leave no trace.
    move.Move({-1, 0});
    move.Move(c.during);
    engine().RunSeconds(0.52);
    EXPECT_FALSE(move.IsSprint()) << c.name;
    // The sprint covers 10 * 0.5 = 5 units downwards. The tolerance leaves room for about one
    // frame, which is 10 / 60 = 0.17 units.
    EXPECT_NEAR(At(move).y, -5, 0.2f) << c.name;
    EXPECT_EQ(move.CurrentMoveSpeed(), c.after) << c.name;
    const Vec2 ended = At(move);
    engine().RunSeconds(0.25);
    EXPECT_NEAR(At(move).x - ended.x, c.after.x * 0.25f, 0.01f) << c.name;
    EXPECT_NEAR(At(move).y - ended.y, 0, 1e-4f) << c.name;
  }
}

TEST_F(RoleMoveTest, AKnockBackCancelsTheSprint) {
  RoleMove2& move = Mover<RoleMove2>();
  move.StartSprint(10, 2);
  move.Move({1, 0});
  engine().RunSeconds(0.1);
  move.Retreat({0, -1});
  EXPECT_FALSE(move.IsSprint());
  // The stick direction given during the sprint takes over as soon as the sprint is cancelled: 4
  // to the right from the stick, 6 down from the knock-back.
  EXPECT_EQ(move.FinalSpeed(), (Vec2{4, -6}));

  move.StartSprint(10, 2);
  move.StopMove();
  EXPECT_FALSE(move.IsSprint());
}

TEST_F(RoleMoveTest, TheDeadNeitherSprintNorMove) {
  RoleMove2& move = Mover<RoleMove2>();
  ActorBase& actor = move.Object().AddComponent<ActorBase>();
  actor.InitActorComponent();
  move.StartSprint(10, 1);
  // The death follows the sprint's start with no frame between them, so the sprint must not have
  // moved the role at all.
  actor.SetState(ActorBase::State::Die);
  engine().RunSeconds(0.3);
  EXPECT_EQ(At(move), (Vec2{0, 0}));
}

TEST_F(RoleMoveTest, AccelerationScalesNewDirectionsAndEndsWithoutShrinkingAnUnscaledSpeed) {
  struct Case {
    const char* name;
    bool moveDuring;  // a stick direction arrives during the acceleration
    Vec2 during;
  } cases[] = {
      {"steered during", true, {0, 8}},
      {"held from before", false, {0, 4}},
  };
  for (const Case& c : cases) {
    RoleMove4& move = Mover<RoleMove4>();
    move.Move({0, 1});
    move.StartAccelerate(2, 0.5f);
    EXPECT_TRUE(move.IsAccelerate()) << c.name;
    if (c.moveDuring) move.Move({0, 1});
    // The factor is applied when a direction arrives, not to the speed already set. Steering
    // during it gives 4 * 2 = 8, while a stick held from before stays at 4.
    EXPECT_EQ(move.CurrentMoveSpeed(), c.during) << c.name;
    engine().RunSeconds(0.52);
    EXPECT_FALSE(move.IsAccelerate()) << c.name;
    // Both rows must end at 4. Simply dividing by the factor at the end would leave the unsteered
    // row at 2.
    EXPECT_EQ(move.CurrentMoveSpeed(), (Vec2{0, 4})) << c.name;
  }
}

TEST_F(RoleMoveTest, APausedClockHoldsSprintAndAcceleration) {
  RoleMove2& sprint = Mover<RoleMove2>();
  RoleMove4& acc = Mover<RoleMove4>();
  sprint.StartSprint(10, 0.2f);
  acc.StartAccelerate(2, 0.2f);
  // Both states last 0.2 s of game time, so the engine's full second passes without using any of
  // it up, and the sprint covers no ground meanwhile.
  Clock().Pause();
  engine().RunSeconds(1);
  EXPECT_TRUE(sprint.IsSprint());
  EXPECT_TRUE(acc.IsAccelerate());
  EXPECT_EQ(At(sprint), (Vec2{0, 0}));
}

}  // namespace
}  // namespace sw::role_motion_test
