#pragma once
#include <functional>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class UiScrollView;
}

// Scrolls the scroll view on its object so that a content offset comes into view: at once, or
// (reversed vertically) moving there at one full scroll length per second.
class UIScrollRectLocate : public sw::Component {
 public:
  static void Reflect(sw::TypeBuilder<UIScrollRectLocate>& t);

  // The normalised positions that bring a content offset into view (0 for an empty content).
  float VerticalTarget(float y) const;
  float HorizontalTarget(float x) const;

  void VerticaLocate(float y);
  void VerticaLocateReverse(float y);
  void HorizontalLocate(float x);
  void HorizontalLocateReverse(float x);
  // Moves toward the reversed vertical position of `y` (kept within the travel, so the move
  // always ends) and runs `callback` once there. A new move replaces one under way, whose
  // callback never runs.
  void VerticaLocateReverseMove(float y, std::function<void()> callback);
  bool IsInMove() const { return _is_in_move; }

 protected:
  void OnCreate() override;
  void OnUpdate(float dt) override;

 private:
  sw::Ref<sw::UiScrollView> _rect;
  bool _is_in_move = false;
  float _move_target = 0;
  float _move_position = 0;
  std::function<void()> _action_end;
};
