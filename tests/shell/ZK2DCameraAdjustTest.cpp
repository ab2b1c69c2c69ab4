/*
 * Checks the orthographic half-height that ZK2DCameraAdjust gives a camera for various screen
 * shapes. The fit happens while the component is attached, so screen size and settings must be in
 * place first, and no frame is run.
 */
#include "shell/ZK2DCameraAdjust.h"

#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "shell/ShellFixture.h"

namespace {

class ZK2DCameraAdjustTest : public sw::test::ShellFixture {
 protected:
  // A camera fitted on a screen of the given size; returns its half-height.
  float Fit(int width, int height, ZK2DCameraAdjust::Type type) {
    engine().Device().SetScreen(width, height);
    sw::SceneObject& object = engine().CreateObject("Camera");
    auto& camera = object.AddComponent<sw::Camera>();
    // Settings are written before creation, as a template would.
    auto adjust = std::make_unique<ZK2DCameraAdjust>();
    adjust->type = type;
    adjust->designSize = {1080, 1920};
    object.Attach(std::move(adjust), true);
    return camera.size;
  }
};

TEST_F(ZK2DCameraAdjustTest, NarrowScreensShowTheWholeDesignWidth) {
  // The design is 10.8 x 19.2 units at 100 pixels each, so its half-height is 9.6 and its
  // half-width 5.4. Fitting the width divides 5.4 by the screen's aspect: 1080/2400 = 0.45 gives
  // 12, and 1440/1920 = 0.75 gives 7.2.
  EXPECT_FLOAT_EQ(Fit(1080, 2400, ZK2DCameraAdjust::Type::Auto), 12.0f);
  EXPECT_FLOAT_EQ(Fit(720, 1600, ZK2DCameraAdjust::Type::Auto), 12.0f);
  EXPECT_FLOAT_EQ(Fit(1440, 1920, ZK2DCameraAdjust::Type::Auto), 9.6f) << "a wider screen leaves the camera";
  EXPECT_FLOAT_EQ(Fit(1440, 1920, ZK2DCameraAdjust::Type::Width), 7.2f) << "Width fits even a wider screen";
  EXPECT_FLOAT_EQ(Fit(1080, 2400, ZK2DCameraAdjust::Type::Height), 9.6f);
}

TEST_F(ZK2DCameraAdjustTest, FitsTheCameraItNames) {
  engine().Device().SetScreen(1080, 2400);
  auto& camera = engine().CreateObject("Main").AddComponent<sw::Camera>();
  sw::SceneObject& fitter = engine().CreateObject("Fitter");
  auto adjust = std::make_unique<ZK2DCameraAdjust>();
  // The fitter's own object has no camera, so the new size can only arrive through this pointer.
  adjust->targetCamere = &camera;
  ZK2DCameraAdjust& a = static_cast<ZK2DCameraAdjust&>(fitter.Attach(std::move(adjust), true));
  EXPECT_FLOAT_EQ(camera.size, 12.0f);
  EXPECT_EQ(a.originSize, sw::Vec2(1080, 2400));
}

}  // namespace
