/*
 * Plays the roles gallery for nearly nineteen seconds and checks that each role and weapon has
 * gone through its whole act. The fixture wires the game, loads the scene and waits for the show
 * to be built. The test then samples the clips, blinks and weapon speeds after each frame, because
 * these states come and go, and at the end checks that the roles are back at rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/GameWiring.h"
#include "fx/ActionSpriteFlash.h"
#include "gallery/GalleryRoles.h"
#include "platform/core/Layers.h"
#include "platform/device/PrefStore.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "role/RoleWeapon.h"
#include "shell/GGameConfig.h"
#include "support/TestFolder.h"

namespace sw {
namespace {

// The roles gallery from the built resources, as the game runs it.
class RoleGalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WireGame();
    engine_ = std::make_unique<Engine>(EngineOptions{true, SPINWARD_RESOURCES_DIR});
    engine_->SetPrefs(std::make_unique<PrefStore>(folder_.Path() / "data"));
    engine_->Layers().Load(*engine_->GetResources().LoadJson("Config/layers"));
    GGameConfig::Instance().AudioPath = "Audio/none";
    engine_->AddSystem<PhysicsWorld>();
    engine_->Scenes().LoadNow("GalleryRoles");
    show_ = engine_->Find("Show")->GetComponent<gallery::GalleryRoleShow>();
    // The build may take several frames. The wait gives up after 60, and the test's first
    // assertion then reports a show that never got built.
    for (int i = 0; i < 60 && !show_->IsBuilt(); ++i) engine_->RunFrames(1);
  }
  void TearDown() override { engine_.reset(); }

  // Members are destroyed in reverse order, so the folder holding the preferences outlasts the
  // engine that uses them.
  test::TempFolder folder_{"rolegallery"};
  test::LogCapture log_;
  std::unique_ptr<Engine> engine_;
  // Belongs to the scene, so it is dead once TearDown drops the engine.
  gallery::GalleryRoleShow* show_ = nullptr;
};

TEST_F(RoleGalleryTest, EveryRoleIsHitBlinksFallsAndStandsAgainAndEveryWeaponIsFlung) {
  ASSERT_TRUE(show_->IsBuilt());
  EXPECT_EQ(show_->ModelCount(), 4);
  EXPECT_EQ(show_->WeaponCount(), 6);
  std::vector<ClipPlayer*> models = show_->Object().GetComponentsInChildren<ClipPlayer>();
  std::vector<RoleWeapon*> weapons = show_->Object().GetComponentsInChildren<RoleWeapon>();
  std::vector<ActionSpriteFlash*> blinks = show_->Object().GetComponentsInChildren<ActionSpriteFlash>();
  ASSERT_EQ(models.size(), 4u);
  ASSERT_EQ(blinks.size(), 4u);
  ASSERT_EQ(weapons.size(), 6u);

  // A flag stays set once its state has been seen. The 1128 frames below are 18.8 s at 60 a
  // second.
  std::vector<bool> hit(models.size()), blinked(models.size()), fell(models.size()), flung(weapons.size());
  // Sixteen turns (one a second) put every role through a hit and a death; at 18.8 s the last
  // blink is over and the next hit is still to come.
  for (int frame = 0; frame < 1128; ++frame) {
    engine_->RunFrames(1);
    for (size_t i = 0; i < models.size(); ++i) {
      // Clip 1 is the hit and clip 2 the fall; clip 0, checked after the loop, is standing.
      hit[i] = hit[i] || models[i]->Current() == models[i]->GetClip(1);
      fell[i] = fell[i] || models[i]->Current() == models[i]->GetClip(2);
      blinked[i] = blinked[i] || blinks[i]->GetState() != ActionSpriteFlash::State::None;
    }
    for (size_t i = 0; i < weapons.size(); ++i) {
      // A fling may spin either way, so only the size of the speed counts, and it must beat the
      // weapon's usual speed by more than 1: with a table speed of 5, -6.5 is a fling and 6 is
      // not.
      flung[i] = flung[i] || std::fabs(weapons[i]->SpeedCurrent()) > weapons[i]->TableInfo().Speed + 1;
    }
  }
  for (size_t i = 0; i < models.size(); ++i) {
    EXPECT_TRUE(hit[i]) << "model " << i;
    EXPECT_TRUE(blinked[i]) << "model " << i;
    EXPECT_TRUE(fell[i]) << "model " << i;
    // Holds only because the loop stops between two hits; another frame count could end in the
    // middle of a blink.
    EXPECT_EQ(blinks[i]->GetState(), ActionSpriteFlash::State::None) << "model " << i << " stopped blinking";
    EXPECT_EQ(models[i]->Current(), models[i]->GetClip(0)) << "model " << i << " is back on its feet";
    EXPECT_TRUE(models[i]->IsPlaying());
  }
  for (size_t i = 0; i < weapons.size(); ++i) EXPECT_TRUE(flung[i]) << "weapon " << i;
}

}  // namespace
}  // namespace sw
