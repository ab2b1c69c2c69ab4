// Movement runs every physics step on the game clock; a knock-back adds its own velocity for
// RetreatTime seconds of the engine clock.
#include <cmath>
#include <limits>
#include <memory>

#include "ActorFixture.h"
#include "app/GameWiring.h"
#include "platform/device/PrefStore.h"
#include "shell/GGameConfig.h"
#include "userdata/GUserData.h"

namespace sw::actor_test {
namespace {

using ActorMoveTest = ActorFixture;

// Runs movement and knock-backs through real engine frames and checks the speeds and positions
// that result. The ActorMoveTest cases work without a hub, with a move speed of 2 and a knock-back
// speed of 6. ActorMoveHubTest builds its own engine, waits for the hub, then changes the wall
// speed or the game clock. Expected distances are speed times time at 60 frames a second.
bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

TEST_F(ActorMoveTest, WithoutAHubTheEngineStepDrivesTheMove) {
  ProbeActor& a = Actor("A", {0, 0});
  a.ActorMove->Move({1, 0.5f});
  EXPECT_TRUE(a.ActorMove->IsMoving());
  EXPECT_EQ(a.ActorMove->CurrentMoveSpeed(), (Vec2{2, 1}));  // still walls
  // Thirty frames are half a second, so a speed of (2, 1) covers (1, 0.5).
  engine().RunFrames(30);
  EXPECT_NEAR(a.Object().Position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(a.Object().Position().y, 0.5f, 1e-3f);

  a.ActorMove->StopMove();
  const Vec2 stopped = a.Object().Position();
  engine().RunFrames(10);
  EXPECT_EQ(a.Object().Position(), stopped);
}

TEST_F(ActorMoveTest, TheDeadDoNotMove) {
  ProbeActor& a = Actor("A", {0, 0});
  a.ActorMove->Move({1, 0});
  // The move is already under way here, so the state itself has to hold the actor in place.
  a.SetState(ActorBase::State::Die);
  engine().RunFrames(10);
  EXPECT_EQ(a.Object().Position(), (Vec2{0, 0}));
}

TEST_F(ActorMoveTest, ASecondKnockBackReplacesTheVelocityAndRestartsTheTime) {
  ProbeActor& a = Actor("A", {0, 0});
  ActorMove& move = *a.ActorMove;  // RetreatSpeed 6, RetreatTime 0.5
  move.Retreat({1, 0});
  engine().RunSeconds(0.3);
  move.Retreat({0, 1});
  EXPECT_EQ(move.CurrentRetreatSpeed(), (Vec2{0, 6}));
  // This is 0.6 s in all: the first push would have ended at 0.5 s, the second lasts until 0.8 s.
  engine().RunSeconds(0.3);  // past the first knock-back's end
  EXPECT_TRUE(move.IsRetreat());
  engine().RunSeconds(0.25);
  EXPECT_FALSE(move.IsRetreat());
  EXPECT_EQ(move.CurrentRetreatSpeed(), (Vec2{}));
  // x moved only during the first 0.3 s, y during the second's 0.5 s.
  EXPECT_NEAR(a.Object().Position().x, 1.8f, 0.11f);
  // 6 * 0.5 = 3, as 6 * 0.3 = 1.8 for x; the tolerance is just over one frame's travel at speed 6,
  // which is 0.1.
  EXPECT_NEAR(a.Object().Position().y, 3.0f, 0.11f);
}

TEST_F(ActorMoveTest, StoppingTheMoveLeavesAKnockBackRunning) {
  ProbeActor& a = Actor("A", {0, 0});
  ActorMove& move = *a.ActorMove;
  move.Move({1, 0});
  move.Retreat({0, -1});
  // A zero direction ends the move. No frame has run since it began, so x must still be 0 at the
  // end.
  move.Move({0, 0});
  EXPECT_FALSE(move.IsMoving());
  EXPECT_TRUE(move.IsRetreat());
  EXPECT_EQ(move.FinalSpeed(), (Vec2{0, -6}));
  engine().RunSeconds(1);
  EXPECT_NEAR(a.Object().Position().x, 0, 1e-4f);
  EXPECT_NEAR(a.Object().Position().y, -3.0f, 0.11f);  // pushed for the knock-back's 0.5 s only
}

TEST_F(ActorMoveTest, KnockBackFromTheActorsOwnSpotHasNoDirection) {
  ProbeActor& a = Actor("A", {2, 1});
  // An offset of about a millionth is too short to give a direction: the knock-back starts, but
  // with zero speed.
  a.ActorRender->DoRetreat({2, 1.000001f, 0});
  EXPECT_TRUE(a.ActorMove->IsRetreat());
  EXPECT_EQ(a.ActorMove->CurrentRetreatSpeed(), (Vec2{}));
  engine().RunFrames(5);
  EXPECT_EQ(a.Object().Position(), (Vec2{2, 1}));

  // Away from the hit point, at the knock-back speed.
  a.ActorRender->DoRetreat({2, 4, 0});
  // From (2, 4) to the actor at (2, 1) is (0, -3), a direction of (0, -1), hence -6 at speed 6.
  EXPECT_NEAR(a.ActorMove->CurrentRetreatSpeed().y, -6, 1e-5f);
  EXPECT_NEAR(a.ActorMove->CurrentRetreatSpeed().x, 0, 1e-5f);
}

TEST_F(ActorMoveTest, BrokenDirectionsNeverMakeNaN) {
  ProbeActor& a = Actor("A", {0, 0});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  a.ActorMove->Move({nan, 1});
  a.ActorRender->DoRetreat({nan, nan, 0});
  EXPECT_TRUE(IsFinite(a.ActorMove->FinalSpeed()));
  engine().RunFrames(3);
  EXPECT_TRUE(IsFinite(a.Object().Position()));
}

// With a running hub the game clock drives the move and the walls' speed shapes it.
class ActorMoveHubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WireGame();
    engine_ = std::make_unique<Engine>(EngineOptions{true, SPINWARD_RESOURCES_DIR});
    engine_->SetPrefs(std::make_unique<PrefStore>(folder_.Path() / "data"));
    engine_->Scenes().CreateScene("Test");
    GGameConfig::Instance().AudioPath = "Audio/none";
    PhysicsSettings settings;
    settings.loadLayerConfig = false;
    engine_->AddSystem<PhysicsWorld>(settings);
    hub_ = GUserData::Instance();
    // The hub becomes ready over several frames, so they are run until it is, 60 at most. If it
    // never is, the assertion below fails and the test body is skipped.
    for (int i = 0; i < 60 && !hub_->IsInit(); ++i) engine_->RunFrames(1);
    ASSERT_TRUE(hub_->IsInit());
  }

  ActorMove& Mover() {
    SceneObject& o = engine_->CreateObject("Mover");
    o.AddComponent<Rigidbody>().SetType(BodyType::Kinematic);
    ActorMove& move = o.AddComponent<ActorMove>();
    move.MoveSpeed = 2;
    return move;
  }

  // Declared before engine_ and so destroyed after it: the engine's PrefStore keeps its data in
  // this folder.
  test::TempFolder folder_;
  std::unique_ptr<Engine> engine_;
  GUserData* hub_ = nullptr;
};

TEST_F(ActorMoveHubTest, UpIsFasterAndDownSlowerByTheWallSpeed) {
  // The wall speed adds to y in proportion to the direction's y: up gives 2 + 0.5 = 2.5, down -2 +
  // 0.5 = -1.5, and half up 0.5 * 2.5 = 1.25. Sideways stays at 2.
  hub_->DBattle().WallMoveSpeed = 0.5f;
  ActorMove& move = Mover();
  struct Case {
    Vec2 dir;
    Vec2 speed;
  } cases[] = {{{0, 1}, {0, 2.5f}}, {{0, -1}, {0, -1.5f}}, {{1, 0}, {2, 0}}, {{-0.5f, 0.5f}, {-1, 1.25f}}};
  for (const Case& c : cases) {
    move.Move(c.dir);
    EXPECT_EQ(move.CurrentMoveSpeed(), c.speed) << c.dir.x << "," << c.dir.y;
  }
}

TEST_F(ActorMoveHubTest, ThePausedClockHoldsTheMoveAndItsScaleSpeedsItUp) {
  ActorMove& move = Mover();
  move.Move({1, 0});
  GUserTime& clock = hub_->DTime();
  clock.Pause();
  engine_->RunFrames(20);
  EXPECT_EQ(move.Object().Position().x, 0);
  clock.Resume();
  clock.TimeScale = 2;
  engine_->RunFrames(15);
  EXPECT_NEAR(move.Object().Position().x, 1.0f, 1e-3f);  // a quarter second at twice the speed
}

}  // namespace
}  // namespace sw::actor_test
