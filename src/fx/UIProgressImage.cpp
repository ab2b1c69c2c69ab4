/*
 * Turns a fraction into a length on one axis of the rectangle's size delta, then either writes it
 * at once or lets OnUpdate walk there. Both ways go through SetTarget, which leaves the goal in
 * _size; _is_action tells OnUpdate whether there is still a way to go.
 */
#include "fx/UIProgressImage.h"

#include <algorithm>

#include "fx/TweenClock.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace sw {

void UIProgressImage::Reflect(TypeBuilder<UIProgressImage>& t) {
  t.Field("_min", &UIProgressImage::_min)
      .Field("_max", &UIProgressImage::_max)
      .Field("_is_x", &UIProgressImage::_is_x)
      .Field("_action_speed", &UIProgressImage::_action_speed);
}

SW_REGISTER_COMPONENT(UIProgressImage);

void UIProgressImage::OnCreate() {
  _rect = Object().GetComponent<UiRect>();
  _image = Object().GetComponent<UiImage>();
}

void UIProgressImage::SetTarget(float p) {
  _percent = Clamp01(Finite(p));
  if (!_rect) _rect = Object().GetComponent<UiRect>();
  // Starting from the present size delta keeps the other axis as it is. With _min 0 and _max 100,
  // a fraction of 0.25 gives a length of 25.
  _size = _rect ? _rect->SizeDelta() : Vec2{};
  const float length = _min + (_max - _min) * _percent;
  (_is_x ? _size.x : _size.y) = length;
}

void UIProgressImage::SetProgress(float p) {
  SetTarget(p);
  _is_action = false;
  if (_rect) _rect->SetSizeDelta(_size);
}

void UIProgressImage::SetProgress(float c, float f) { SetProgress(f > 0 ? c / f : 0.0f); }

void UIProgressImage::SetProgressByAction(float p) {
  SetTarget(p);
  // Percent() already reports the new fraction here, while the size still has to catch up.
  _is_action = _rect != nullptr;
}

void UIProgressImage::SetProgressByAction(float c, float f) { SetProgressByAction(f > 0 ? c / f : 0.0f); }

void UIProgressImage::OnUpdate(float) {
  if (!_is_action || !_rect) return;
  const Vec2 now = _rect->SizeDelta();
  const Vec2 toTarget = _size - now;
  const float distance = toTarget.Length();
  const float step = std::max(0.0f, Finite(_action_speed)) * TweenClock::Delta(*this);
  // A step that reaches or passes the goal lands on it, which also keeps a zero distance out of
  // the division. With 10 units to go and a step of 2, a fifth of the way is covered.
  Vec2 next = distance <= step ? _size : now + toTarget * (step / distance);
  if (Vec2::Distance(next, _size) <= 0.1f) {
    next = _size;
    _is_action = false;
  }
  _rect->SetSizeDelta(next);
}

Vec2 UIProgressImage::SizeDelta() const { return _rect ? _rect->SizeDelta() : Vec2{}; }

void UIProgressImage::SetSizeDelta(Vec2 size) {
  if (_rect) _rect->SetSizeDelta(Finite(size));
}

void UIProgressImage::SetColor(Color c) {
  if (!_image) _image = Object().GetComponent<UiImage>();
  if (_image) _image->color = c;
}

}  // namespace sw
