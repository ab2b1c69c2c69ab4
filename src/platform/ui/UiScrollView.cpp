/*
 * Moves the content's anchored position by dragging, and in the late update lets it glide, spring
 * back or stop at the edge. A press stops the motion, the start of a drag records where pointer
 * and content were, and each drag step works from that record. While dragging, the late update
 * measures the velocity that it spends after release. Bounds are compared in the viewport's local
 * space, and moves end in SetContentPosition, which holds disabled axes still and reports changes.
 */
#include "platform/ui/UiScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"

namespace sw {
namespace {

// Resistance of an elastic drag pulled `over` units past the edge of a view `size` long.
float RubberDelta(float over, float size) {
  if (size <= 0) return 0;
  // Grows ever more slowly and stays below `size`: in a view 100 long, a pull of 50 shows as about
  // 21.6. The sign follows `over`.
  return (1 - 1 / (std::fabs(over) * 0.55f / size + 1)) * size * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target` that takes about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // A rational approximation of exp(-x), which stays between 0 and 1 however long the step is.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  if ((target - current > 0) == (result > target)) {  // never overshoot
    result = target;
    velocity = 0;
  }
  return result;
}

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void UiScrollView::Reflect(TypeBuilder<UiScrollView>& t) {
  t.Field("content", &UiScrollView::content)
      .Field("viewport", &UiScrollView::viewport)
      .Field("horizontal", &UiScrollView::horizontal)
      .Field("vertical", &UiScrollView::vertical)
      .Field("movementType", &UiScrollView::movementType)
      .Field("elasticity", &UiScrollView::elasticity)
      .Field("inertia", &UiScrollView::inertia)
      .Field("decelerationRate", &UiScrollView::decelerationRate);
}

UiRect* UiScrollView::ViewRect() const {
  if (UiRect* v = viewport.Get()) return v;
  return Object().GetComponent<UiRect>();
}

bool UiScrollView::Bounds(UiArea& contentArea, UiArea& viewArea) const {
  UiRect* c = content.Get();
  UiRect* v = ViewRect();
  if (!c || !v) return false;
  viewArea = v->Rect();
  // Content space to canvas space, then back down into the viewport's space.
  Affine2 toView = v->CanvasMatrix().Inverse() * c->CanvasMatrix();
  UiArea r = c->Rect();
  // All four corners are needed, since under rotation or a negative scale any of them can be the
  // extreme one; the result is their bounding box.
  Vec2 p[4] = {toView.Apply(r.Min()), toView.Apply({r.x, r.y + r.height}), toView.Apply(r.Max()),
               toView.Apply({r.x + r.width, r.y})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  contentArea = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

Vec2 UiScrollView::BoundsOffset(Vec2 delta) const {
  UiArea c, v;
  if (movementType == Movement::Unrestricted || !Bounds(c, v)) return {};
  c.x += delta.x;
  c.y += delta.y;
  Vec2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float cMin = Axis(c.Min(), axis), cMax = Axis(c.Max(), axis);
    const float vMin = Axis(v.Min(), axis), vMax = Axis(v.Max(), axis);
    float& o = Axis(offset, axis);
    // For a view of 0..100, content at 20..320 gets -20 and content at -220..80 gets 20. Content
    // that covers the view keeps a zero offset.
    if (cMax - cMin <= vMax - vMin) {
      o = axis == 0 ? vMin - cMin : vMax - cMax;  // short content keeps to the left or top
    } else if (cMin > vMin) {
      o = vMin - cMin;
    } else if (cMax < vMax) {
      o = vMax - cMax;
    }
  }
  return offset;
}

Vec2 UiScrollView::NormalizedPosition() const {
  UiArea c, v;
  if (!Bounds(c, v)) return {};
  Vec2 n;
  for (int axis = 0; axis < 2; ++axis) {
    const float travel = Axis(c.Size(), axis) - Axis(v.Size(), axis);
    const float gap = Axis(v.Min(), axis) - Axis(c.Min(), axis);
    // View 0..100 and content -50..250 give a travel of 200 and a gap of 50, so 0.25. Without
    // travel there is nothing to divide by, and the answer is 0 or 1.
    Axis(n, axis) = travel <= 0 ? (gap > 0 ? 1.0f : 0.0f) : gap / travel;
  }
  return n;
}

void UiScrollView::SetNormalizedPosition(Vec2 n) {
  UiArea c, v;
  UiRect* rect = content.Get();
  if (!rect || !Bounds(c, v)) return;
  Vec2 pos = rect->AnchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const float travel = Axis(c.Size(), axis) - Axis(v.Size(), axis);
    if (travel <= 0) continue;
    // The inverse of NormalizedPosition: 0.25 of a travel of 200 puts the content's start 50
    // before the view's. `n` is not limited to 0..1; the late update pulls an overshoot back
    // unless movement is unrestricted.
    const float wantedMin = Axis(v.Min(), axis) - Axis(n, axis) * travel;
    Axis(pos, axis) += wantedMin - Axis(c.Min(), axis);
  }
  velocity_ = {};
  SetContentPosition(pos);
}

void UiScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
void UiScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

void UiScrollView::SetContentPosition(Vec2 position) {
  UiRect* rect = content.Get();
  if (!rect) return;
  if (!horizontal) position.x = rect->AnchoredPosition().x;
  if (!vertical) position.y = rect->AnchoredPosition().y;
  // Returning here keeps onValueChanged silent when nothing moves.
  if (position == rect->AnchoredPosition()) return;
  rect->SetAnchoredPosition(position);
  onValueChanged.Invoke(NormalizedPosition());
}

void UiScrollView::OnPointerDown(const UiPointer&) { velocity_ = {}; }

void UiScrollView::OnBeginDrag(const UiPointer& pointer) {
  UiRect* v = ViewRect();
  UiRect* c = content.Get();
  if (!v || !c) return;
  // From where the pointer went down, so the content stays under the finger.
  dragging_ = v->ScreenToLocal(pointer.pressPosition, pointerStart_);
  contentStart_ = c->AnchoredPosition();
  velocity_ = {};
}

void UiScrollView::OnDrag(const UiPointer& pointer) {
  UiRect* v = ViewRect();
  UiRect* c = content.Get();
  Vec2 local;
  if (!dragging_ || !v || !c || !v->ScreenToLocal(pointer.position, local)) return;
  // Measured from the start of the drag rather than the previous event, so rounding and clamping
  // do not add up over a long drag.
  Vec2 delta = local - pointerStart_;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  Vec2 position = contentStart_ + delta;
  // Bounds reads the content where it is now, so the wanted position is passed as a move from
  // there.
  Vec2 offset = BoundsOffset(position - c->AnchoredPosition());
  position += offset;
  if (movementType == Movement::Elastic) {
    UiArea ca, va;
    Bounds(ca, va);
    for (int axis = 0; axis < 2; ++axis) {
      // The offset has just put the content exactly at the edge; this gives back the resisted part
      // of the pull. An offset of -50 in a view 100 long leaves it about 21.6 past the edge.
      if (Axis(offset, axis) != 0) Axis(position, axis) -= RubberDelta(Axis(offset, axis), Axis(va.Size(), axis));
    }
  }
  SetContentPosition(position);
}

void UiScrollView::OnEndDrag(const UiPointer&) { dragging_ = false; }

void UiScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  // Keeps the first drag after enabling again from measuring a velocity against an old position.
  hasPrevious_ = false;
}

void UiScrollView::OnLateUpdate(float dt) {
  UiRect* c = content.Get();
  // The velocity measurement below divides by dt.
  if (!c || dt <= 0) return;
  Vec2 position = c->AnchoredPosition();
  if (!dragging_) {
    Vec2 offset = BoundsOffset();
    if (offset != Vec2{} || velocity_ != Vec2{}) {
      for (int axis = 0; axis < 2; ++axis) {
        float& p = Axis(position, axis);
        float& v = Axis(velocity_, axis);
        if (movementType == Movement::Elastic && Axis(offset, axis) != 0) {
          // The spring shares the glide's velocity, so content that runs past the edge slows and
          // returns without a jolt.
          p = SmoothDamp(p, p + Axis(offset, axis), v, elasticity, dt);
          if (std::fabs(v) < 1) v = 0;
        } else if (inertia) {
          // The power makes the slowdown independent of frame rate: 0.135 leaves 13.5% of the
          // speed after one second, however many frames it took.
          v *= std::pow(decelerationRate, dt);
          // Decay alone would only approach zero; the cutoff brings the glide to rest.
          if (std::fabs(v) < 1) v = 0;
          p += v * dt;
        } else {
          v = 0;
        }
      }
      if (movementType == Movement::Clamped) {
        Vec2 clamp = BoundsOffset(position - c->AnchoredPosition());
        position += clamp;
        // Only the axis that hit the edge stops; the other keeps gliding.
        if (clamp.x != 0) velocity_.x = 0;
        if (clamp.y != 0) velocity_.y = 0;
      }
      SetContentPosition(position);
    }
  } else if (inertia && hasPrevious_) {
    Vec2 measured = (position - previousPosition_) / dt;
    // Blending evens out jumpy pointer steps. A frame of 0.02 s takes a fifth of the new
    // measurement, and one of 0.1 s or more takes all of it.
    velocity_ = Vec2::Lerp(velocity_, measured, std::min(1.0f, dt * 10));
  }
  // Recorded outside drags too, so the first frame of a drag has a position to measure from.
  previousPosition_ = c->AnchoredPosition();
  hasPrevious_ = true;
}

SW_REGISTER_COMPONENT(UiScrollView);

}  // namespace sw
