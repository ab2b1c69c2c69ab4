/*
 * Sets a camera's vertical size from the stored screen size and the design size. The screen is
 * read once, at creation, so calling Adjust() again picks up a changed type, camera or designSize
 * but not a resized screen.
 */
#include "shell/ZK2DCameraAdjust.h"

#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"

SW_REGISTER_COMPONENT(ZK2DCameraAdjust);

void ZK2DCameraAdjust::Reflect(sw::TypeBuilder<ZK2DCameraAdjust>& t) {
  t.Field("adjustType", &ZK2DCameraAdjust::type);
  t.Field("targetCamere", &ZK2DCameraAdjust::targetCamere);
  t.Field("designSize", &ZK2DCameraAdjust::designSize);
}

void ZK2DCameraAdjust::OnCreate() {
  const sw::Device& device = GetEngine().Device();
  originSize = {static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())};
  Adjust();
}

void ZK2DCameraAdjust::Adjust() {
  switch (type) {
    case Type::Width: AdjustWidth(); break;
    case Type::Auto: AdjustAuto(); break;
    case Type::Height: AdjustHeight(); break;
  }
}

void ZK2DCameraAdjust::AdjustAuto() {
  if (originSize.y <= 0 || designSize.y <= 0) return;
  // A 1080x2400 screen gives 0.45 against the design's 0.5625, so the width is fitted; on a wider
  // screen the camera keeps its size.
  if (originSize.x / originSize.y < designSize.x / designSize.y) AdjustWidth();
}

void ZK2DCameraAdjust::AdjustWidth() {
  sw::Camera* camera = Target();
  if (!camera || originSize.x <= 0) return;
  // With the default design, 1080x1920 gives 9.6 and 1080x2400 gives 12.
  camera->size = designSize.x / originSize.x * originSize.y / 200.0f;
}

sw::Camera* ZK2DCameraAdjust::Target() const {
  if (sw::Camera* c = targetCamere.Get()) return c;
  return Object().GetComponent<sw::Camera>();
}
