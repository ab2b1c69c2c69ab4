#pragma once
#include "platform/core/EnumInfo.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiAction.h"
#include "platform/ui/UiPointerReceiver.h"
#include "platform/ui/UiRect.h"

namespace sw {

// Moves a content rectangle inside a viewport by dragging. The content is a child of the
// viewport (the scroll view's own rectangle unless one is set); dragging moves its anchored
// position along the enabled axes. Clamped keeps the content covering the viewport (content
// smaller than the viewport stays at its top or left edge); Elastic lets a drag pull past the
// edge with growing resistance and springs back after release. With inertia the content keeps
// gliding after release, slowing by decelerationRate per second.
class UiScrollView : public UiPointerReceiver {
 public:
  enum class Movement { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Ref<UiRect> content;
  Ref<UiRect> viewport;
  bool horizontal = true;
  bool vertical = true;
  Movement movementType = Movement::Clamped;
  float elasticity = 0.1f;  // seconds to spring most of the way back
  bool inertia = true;
  float decelerationRate = 0.135f;
  UiAction<Vec2> onValueChanged;  // normalized position

  static void Reflect(TypeBuilder<UiScrollView>& t);

  // 0 at the left / bottom edge, 1 at the right / top edge of the travel.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 n);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  // The viewport: the set one, else the scroll view's own rectangle.
  UiRect* ViewRect() const;
  // How far the content must move to obey the bounds after moving by `delta` (zero when it does).
  Vec2 BoundsOffset(Vec2 delta = {}) const;

  unsigned PointerKinds() const override { return kPress | kDrag; }
  void OnPointerDown(const UiPointer& pointer) override;
  void OnBeginDrag(const UiPointer& pointer) override;
  void OnDrag(const UiPointer& pointer) override;
  void OnEndDrag(const UiPointer& pointer) override;

 protected:
  void OnLateUpdate(float dt) override;
  void OnDisable() override;

 private:
  // Content and viewport rectangles in the viewport's local space.
  bool Bounds(UiArea& contentArea, UiArea& viewArea) const;
  void SetContentPosition(Vec2 position);

  bool dragging_ = false;
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  Vec2 velocity_{};
  Vec2 previousPosition_{};
  bool hasPrevious_ = false;
};

template <>
struct EnumInfo<UiScrollView::Movement> {
  using E = UiScrollView::Movement;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Unrestricted), SW_ENUM_ENTRY(E, Elastic),
                                      SW_ENUM_ENTRY(E, Clamped)};
};

}  // namespace sw
