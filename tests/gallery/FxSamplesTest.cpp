/*
 * Builds the gallery's effect templates in one scene and lets them play together for 120 frames.
 * Afterwards it looks for a trace of each animated effect, such as a changed angle, scale or size,
 * and for an empty warning log. Two gradient samples are only checked to build.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "fx/ChunkDisappearImageUI.h"
#include "fx/UIGradientAngle.h"
#include "fx/UIImageAdjust.h"
#include "fx/UIProgressImage.h"
#include "fx/ZKGhostEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "support/TestFolder.h"

namespace sw::test {
namespace {

// The effect samples a gallery scene places (templates Gallery/Fx*), built from the real
// resources: each builds without a warning and is seen at work after a few seconds.
class FxSamplesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>(EngineOptions{true, SPINWARD_RESOURCES_DIR});
    engine_->Scenes().CreateScene("Samples");
    UiRect& root = UiRect::Create("Canvas");
    root.Object().AddComponent<Canvas>();
    canvas_ = &root.Object();
  }
  void TearDown() override { engine_.reset(); }
  template <class T>
  T& Sample(const char* name, bool ui) {
    // UI samples need the canvas as their parent; the sprite ones go in without a parent.
    SceneObject* o = engine_->Instantiate(std::string("Gallery/") + name, ui ? canvas_ : nullptr);
    EXPECT_NE(o, nullptr) << name;
    T* c = o ? o->GetComponentInChildren<T>() : nullptr;
    // There is no component to return a reference to, and the EXPECT above only records a failure;
    // GoogleTest reports the exception as a failed test.
    if (!c) throw std::runtime_error(std::string("no effect in ") + name);
    return *c;
  }

  // Declared before the engine, so it is already capturing when SetUp creates the engine and
  // outlives it.
  LogCapture log_;
  std::unique_ptr<Engine> engine_;
  SceneObject* canvas_ = nullptr;
};

TEST_F(FxSamplesTest, EverySampleBuildsAndPlays) {
  auto& ghost = Sample<ZKGhostEffect>("FxZKGhostEffect", false);
  auto& flash = Sample<SpriteRenderer>("FxSpriteFillColor", false);
  auto& ring = Sample<SpriteRenderer>("FxSpriteAttackRange", false);
  auto& cover = Sample<ChunkDisappearImageUI>("FxChunkDisappearImageUI", true);
  auto& bar = Sample<UIProgressImage>("FxUIProgressImage", true);
  auto& angle = Sample<UIGradientAngle>("FxUIGradientAngle", true);
  auto& adjust = Sample<UIImageAdjust>("FxUIImageAdjust", true);
  Sample<UiRect>("FxUIGradient", true);
  Sample<UiRect>("FxUIGradientMul", true);

  bool flashed = false;
  // Read before the first frame, so that any turn during the run shows as a difference.
  const float firstAngle = angle.Angle;
  for (int frame = 0; frame < 120; ++frame) {
    engine_->RunFrames(1);
    // Remembers a flash seen in any frame, since the fill may be back at 0 by the last one.
    flashed = flashed || flash.fillPhase > 0;
  }
  EXPECT_FALSE(ghost.ActiveGhosts().empty());
  EXPECT_TRUE(flashed);
  EXPECT_EQ(ring.material, SpriteMaterial::Ring);
  EXPECT_NE(ring.Object().LocalScale().x, 1);
  EXPECT_TRUE(cover.IsAction());
  EXPECT_GT(cover.Effector, 0);
  EXPECT_GT(bar.SizeDelta().x, 0);
  EXPECT_NE(angle.Angle, firstAngle);
  EXPECT_FALSE(adjust.Image()->sprite.empty());
  // Covers the building of the templates as well as the frames, and names the first warning on
  // failure.
  EXPECT_TRUE(log_.Warnings().empty()) << "first: " << (log_.Warnings().empty() ? "" : log_.Warnings()[0]);
}

}  // namespace
}  // namespace sw::test
