#pragma once
#include "platform/core/EnumInfo.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiAction.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSelectable.h"

namespace sw {

// A value between minValue and maxValue set by pressing or dragging along the slider. The fill
// rectangle's anchors cover the track up to the value; the handle's anchors sit at the value.
// The track is the handle's parent rectangle (else the fill's parent, else the slider's own).
// Pressing on the handle keeps the grab offset, so the handle does not jump.
class UiSlider : public UiSelectable {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<UiRect> fillRect;
  Ref<UiRect> handleRect;
  UiAction<float> onValueChanged;

  static void Reflect(TypeBuilder<UiSlider>& t);

  float Value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // 0..1 along the track.
  float NormalizedValue() const;
  void SetNormalizedValue(float n);
  // The value a pointer at this screen point picks (the grab offset taken off).
  float ValueAtScreenPoint(Vec2 screen) const;

  unsigned PointerKinds() const override { return kPress | kDrag; }
  void OnPointerDown(const UiPointer& pointer) override;
  void OnDrag(const UiPointer& pointer) override;

 protected:
  void OnCreate() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  UiRect* Track() const;
  bool Horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
  bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float value_ = 0;  // "value" in content
  Vec2 grabOffset_{};
};

template <>
struct EnumInfo<UiSlider::Direction> {
  using E = UiSlider::Direction;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, LeftToRight), SW_ENUM_ENTRY(E, RightToLeft),
                                      SW_ENUM_ENTRY(E, BottomToTop), SW_ENUM_ENTRY(E, TopToBottom)};
};

}  // namespace sw
