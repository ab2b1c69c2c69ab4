#pragma once
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class Camera;
class UiRect;
}  // namespace sw

// Fits a building's world-space panel under the top of the view. The first time it is enabled it
// measures how far `_rectSelf` reaches above its pivot (h, in world units at 100 canvas units a
// unit) and, when the panel's top plus one unit of margin would pass the view's top edge, scales
// `_rectScale` down uniformly so that it ends there. A panel of no height above its pivot is left
// alone, and the scale stays in (0, 1]. Later enables change nothing.
// Template settings: _camera (the main camera when unset), _rectSelf, _rectScale.
class BuildUIAdjustHeight : public sw::Component {
 public:
  // The smallest scale a fit gives: a panel whose pivot is already off the view stays readable.
  static constexpr float kMinScale = 0.1f;

  sw::Ref<sw::Camera> _camera;
  sw::Ref<sw::UiRect> _rectSelf;
  sw::ObjectRef _rectScale;

  static void Reflect(sw::TypeBuilder<BuildUIAdjustHeight>& t);

  bool IsAdjusted() const { return _isAdjust; }
  // The scale a panel reaching h world units above a pivot at world y gets under a view whose top
  // edge is at `top`; 1 when it fits or when h <= 0.
  static float FitScale(float h, float pivotY, float top);

 protected:
  void OnEnable() override;

 private:
  void Adjust();

  bool _isAdjust = false;
};
