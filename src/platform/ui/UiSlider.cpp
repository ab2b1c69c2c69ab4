/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle along
 * their parent rectangle. Pointer positions are mapped into that same rectangle and back to a
 * value, and every change goes through Set, which limits, stores, redraws and then notifies.
 */
#include "platform/ui/UiSlider.h"

#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"

namespace sw {

void UiSlider::Reflect(TypeBuilder<UiSlider>& t) {
  UiSelectable::Reflect(t);
  t.Field("minValue", &UiSlider::minValue)
      .Field("maxValue", &UiSlider::maxValue)
      .Field("wholeNumbers", &UiSlider::wholeNumbers)
      .Field("value", &UiSlider::value_)
      .Field("direction", &UiSlider::direction)
      .Field("fillRect", &UiSlider::fillRect)
      .Field("handleRect", &UiSlider::handleRect);
}

// Brings the initial value into range and places the fill and handle without notifying.
void UiSlider::OnCreate() { Set(value_, false); }

float UiSlider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  // Also works for a range that runs downwards: 8 between minValue 10 and maxValue 0 gives -2 /
  // -10 = 0.2.
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void UiSlider::SetNormalizedValue(float n) { SetValue(Lerp(minValue, maxValue, Clamp01(Finite(n)))); }

void UiSlider::Set(float v, bool notify) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Clamp(Finite(v, lo), lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  // Runs even for an unchanged value, since the range may have changed, and before the callback,
  // so listeners find the new layout.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

UiRect* UiSlider::Track() const {
  for (const Ref<UiRect>* r : {&handleRect, &fillRect}) {
    if (UiRect* rect = r->Get()) {
      // The parent is what the anchors are fractions of, so the pointer has to be measured against
      // it.
      if (UiRect* parent = rect->ParentRect()) return parent;
    }
  }
  return Object().GetComponent<UiRect>();
}

void UiSlider::UpdateVisuals() {
  const float n = NormalizedValue();
  const float at = Reversed() ? 1 - n : n;
  if (UiRect* fill = fillRect.Get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    float& start = Horizontal() ? lo.x : lo.y;
    float& end = Horizontal() ? hi.x : hi.y;
    // At 0.3 a reversed fill covers 0.7..1 and a normal one 0..0.3.
    if (Reversed()) {
      start = at;
    } else {
      end = at;
    }
    fill->SetAnchors(lo, hi);
  }
  if (UiRect* handle = handleRect.Get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    if (Horizontal()) {
      lo.x = hi.x = at;
    } else {
      lo.y = hi.y = at;
    }
    handle->SetAnchors(lo, hi);
  }
}

float UiSlider::ValueAtScreenPoint(Vec2 screen) const {
  UiRect* track = Track();
  Vec2 local;
  if (!track || !track->ScreenToLocal(screen, local)) return value_;
  local -= grabOffset_;
  UiArea r = track->Rect();
  // On a track spanning -100..100, a point at 50 gives 150 / 200 = 0.75, or 0.25 when reversed. A
  // track without length counts as 0.
  float along = Horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                             : (r.height > 0 ? (local.y - r.y) / r.height : 0);
  along = Clamp01(along);
  if (Reversed()) along = 1 - along;
  return Lerp(minValue, maxValue, along);
}

void UiSlider::OnPointerDown(const UiPointer& pointer) {
  UiSelectable::OnPointerDown(pointer);
  grabOffset_ = {};
  UiRect* handle = handleRect.Get();
  UiRect* track = Track();
  Vec2 onHandle;
  // A press on the handle leaves the value alone and remembers where it was grabbed, so the handle
  // does not jump to the pointer; a press elsewhere moves the value there at once.
  if (handle && track && handle->ScreenToLocal(pointer.position, onHandle) && handle->Rect().Contains(onHandle)) {
    // Offset from the handle's centre, in the track's space.
    Vec2 pointerInTrack, centreInTrack;
    track->ScreenToLocal(pointer.position, pointerInTrack);
    // Goes through screen space because the handle and the track have different local spaces.
    track->ScreenToLocal(handle->LocalToScreen(handle->Rect().Center()), centreInTrack);
    grabOffset_ = pointerInTrack - centreInTrack;
    if (Horizontal()) {
      grabOffset_.y = 0;
    } else {
      grabOffset_.x = 0;
    }
    return;
  }
  SetValue(ValueAtScreenPoint(pointer.position));
}

void UiSlider::OnDrag(const UiPointer& pointer) { SetValue(ValueAtScreenPoint(pointer.position)); }

SW_REGISTER_COMPONENT(UiSlider);

}  // namespace sw
