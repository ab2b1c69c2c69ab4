/*
 * Measures a world-space panel against the top of the camera's view and shrinks it when it would
 * stick out. Adjust gathers the view's edge, the panel's height and its pivot; FitScale turns
 * these numbers into a factor without touching the scene.
 */
#include "hub/BuildUIAdjustHeight.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"

SW_REGISTER_COMPONENT(BuildUIAdjustHeight);

namespace {
// Canvas units to world units on the hub's world-space panels.
constexpr float kCanvasToWorld = 0.01f;
// What is kept clear between the panel's top and the view's.
constexpr float kMargin = 1;
}  // namespace

void BuildUIAdjustHeight::Reflect(sw::TypeBuilder<BuildUIAdjustHeight>& t) {
  t.Field("_camera", &BuildUIAdjustHeight::_camera)
      .Field("_rectSelf", &BuildUIAdjustHeight::_rectSelf)
      .Field("_rectScale", &BuildUIAdjustHeight::_rectScale);
}

float BuildUIAdjustHeight::FitScale(float h, float pivotY, float top) {
  // Written as !(h > 0) so that NaN is caught too; it also keeps zero out of the division below.
  if (!(h > 0) || !std::isfinite(h) || !std::isfinite(pivotY) || !std::isfinite(top)) return 1;
  const float panelTop = h + pivotY + kMargin;
  if (panelTop < top) return 1;
  // With h = 4, pivotY = 2 and top = 5, panelTop is 7 and the scale 1 - 2 / 4 = 0.5; the scaled
  // panel then ends at 2 + 2 + 1 = 5.
  return std::clamp(1 - (panelTop - top) / h, kMinScale, 1.0f);
}

void BuildUIAdjustHeight::OnEnable() {
  if (_isAdjust) return;
  _isAdjust = true;
  Adjust();
}

void BuildUIAdjustHeight::Adjust() {
  sw::Camera* camera = _camera.Get();
  if (!camera) camera = GetEngine().Cameras().Main();
  sw::UiRect* rect = _rectSelf.Get();
  sw::SceneObject* scaled = _rectScale.Get();
  if (!camera || !rect || !scaled) return;
  const float top = camera->ViewportToWorld({1, 1}).y;
  const sw::UiArea area = rect->Rect();
  // A rect 400 high that starts at y = -100 reaches 300 canvas units above its pivot, so h is 3.
  const float h = (area.height + area.y) * kCanvasToWorld;
  const float scale = FitScale(h, rect->Object().Position().y, top);
  if (scale < 1) scaled->SetLocalScale({scale, scale});
}
