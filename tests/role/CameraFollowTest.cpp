// The camera follows the role's height inside the band the walls allow, closing half the gap a
// frame, and shakes on top of wherever it is.
#include <gtest/gtest.h>

#include <cmath>

#include "RoleFixture.h"
#include "level/EnvManager.h"
#include "platform/scene/SceneObject.h"
#include "role/CameraFollow.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "shell/GEventKey.h"
#include "shell/GGameConfig.h"

namespace sw::role_test {
namespace {

using CameraFollowTest = RoleFixture;

float CameraY(const CameraFollow& c) { return c.Object().Position().y; }

// The band limits the camera's centre, not the edges of its view, so half the view height (9.6) is
// added at the bottom and taken off at the top. At MinY the view's lower edge lies exactly
// CameraBottomOffset below the wall bottom.
TEST_F(CameraFollowTest, TheBandComesFromTheWallsTheOffsetsAndTheView) {
  Stage(true);
  const GGameConfig& config = GGameConfig::Instance();
  EnvManager& env = *EnvManager::Instance();
  EXPECT_FLOAT_EQ(camera_->ViewHalfHeight(), 9.6f);
  EXPECT_FLOAT_EQ(camera_->MinY(), env.WallBottom() - config.CameraBottomOffset + 9.6f);
  EXPECT_FLOAT_EQ(camera_->MaxY(), env.WallTop() + config.CameraTopOffset - 9.6f);
  EXPECT_FLOAT_EQ(camera_->Object().Position().x, 0);
}

TEST_F(CameraFollowTest, EachFrameClosesHalfTheGapToTheRole) {
  RoleManager& manager = Stage(false);  // the hub's walls stand still
  manager.StopRole();
  manager.CurrentRole()->SetPosition({0, -6, 0});
  // Ten halvings leave 1/1024 of the starting gap, so the camera has settled and rest can serve as
  // the start of the next move.
  engine().RunFrames(10);
  const float rest = CameraY(*camera_);
  EXPECT_NEAR(rest, std::max(-6.f, camera_->MinY()), 1e-3f);

  manager.CurrentRole()->SetPosition({0, 1, 0});
  // The role may stand above the band, so the goal is its height cut to MaxY.
  const float target = std::min(1.f, camera_->MaxY());
  engine().RunFrames(1);
  EXPECT_NEAR(CameraY(*camera_), rest + (target - rest) * 0.5f, 1e-4f);
  engine().RunFrames(1);
  // The second frame halves what the first left: 0.5 + 0.25 = 0.75 of the way.
  EXPECT_NEAR(CameraY(*camera_), rest + (target - rest) * 0.75f, 1e-4f);
}

TEST_F(CameraFollowTest, BelowTheBandTheCameraRisesWithTheWallsWhileTheRoleStands) {
  RoleManager& manager = Stage(true);
  manager.StopRole();
  manager.CurrentRole()->SetPosition({0, -12, 0});
  engine().RunFrames(20);
  const float low = CameraY(*camera_);
  // Walls that rise by r a frame turn a gap g into (g + r) / 2, which settles at g = r. At 60
  // frames a second that is 1/60, about 0.017, just inside the tolerance.
  EXPECT_NEAR(low, camera_->MinY(), 0.02f) << "the easing trails the climb by a frame's rise";
  Run(1);
  EXPECT_NEAR(manager.RolePositionY(), -12, 1e-3f);
  EXPECT_NEAR(CameraY(*camera_), camera_->MinY(), 0.02f);
  EXPECT_NEAR(CameraY(*camera_) - low, 1, 0.1f) << "the walls climb one unit a second";
}

TEST_F(CameraFollowTest, AnInvertedBandPutsARoleAboveItsBottomAtItsTop) {
  // The half height of 20 raises the lower limit and lowers the upper one until they cross, which
  // the next line makes sure of.
  RoleManager& manager = Stage(false, 20);  // a view taller than the walls allow
  ASSERT_GT(camera_->MinY(), camera_->MaxY());
  manager.StopRole();
  // One unit above MinY is also above MaxY here, so both limits have a claim on the camera and the
  // expected answer is the upper one.
  manager.CurrentRole()->SetPosition({0, camera_->MinY() + 1, 0});
  engine().RunFrames(30);
  EXPECT_NEAR(CameraY(*camera_), camera_->MaxY(), 1e-3f);
}

TEST_F(CameraFollowTest, AShakeRidesOnTheFollowedPositionAndEndsOnIt) {
  RoleManager& manager = Stage(true);
  engine().RunFrames(10);
  GEventManager::Instance().PostEvent(GEventKey::CAMERA_SHAKE);
  // No frame has run since the post, so the event must reach the camera at once.
  ASSERT_TRUE(camera_->IsShaking());
  float widest = 0;
  for (int i = 0; i < 30; ++i) {
    engine().RunFrames(1);
    // The offset is taken from the current followed position, which moves on during the shake, not
    // from the height at which the shake began.
    const float off = std::fabs(CameraY(*camera_) - camera_->FollowPosition().y);
    EXPECT_LE(off, camera_->_shakeDistance + 1e-4f);
    widest = std::max(widest, off);
  }
  EXPECT_FALSE(camera_->IsShaking());
  // Without this a shake that never moved the camera would pass the bound above.
  EXPECT_GT(widest, 0);
  // The role has climbed meanwhile: the shake does not drag the camera back to where it began.
  EXPECT_FLOAT_EQ(CameraY(*camera_), camera_->FollowPosition().y);
  EXPECT_NEAR(camera_->FollowPosition().y, manager.RolePositionY(), 0.05f);
}

TEST_F(CameraFollowTest, AfterTheFollowEndsTheCameraStaysPutAndStillShakes) {
  RoleManager& manager = Stage(true);
  GEventManager::Instance().PostEvent(GEventKey::CAMERA_END_FOLLOW);
  EXPECT_FALSE(camera_->IsFollowing());
  camera_->Object().SetPosition({0, 3});  // a pass animation moves it
  // A camera that still followed would now be drawn towards -4, so resting at 3 after the shake
  // shows that the follow is off.
  manager.CurrentRole()->SetPosition({0, -4, 0});
  GEventManager::Instance().PostEvent(GEventKey::CAMERA_SHAKE);
  engine().RunFrames(1);
  EXPECT_TRUE(camera_->IsShaking());
  engine().RunFrames(30);
  EXPECT_FALSE(camera_->IsShaking());
  EXPECT_NEAR(camera_->Object().Position().x, 0, 1e-5f);
  EXPECT_NEAR(camera_->Object().Position().y, 3, 1e-5f);
}

}  // namespace
}  // namespace sw::role_test
