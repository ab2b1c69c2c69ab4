/*
 * Turns a coordinate inside the scroll content into a normalized scroll position, either set at
 * once or approached over several updates. The scroll view is looked up once in OnCreate, and
 * without it the locating methods do nothing. The Reverse variants use one minus the target.
 */
#include "ui/UIScrollRectLocate.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/ui/UiScrollView.h"

SW_REGISTER_COMPONENT(UIScrollRectLocate);

void UIScrollRectLocate::Reflect(sw::TypeBuilder<UIScrollRectLocate>&) {}

void UIScrollRectLocate::OnCreate() {
  _rect = Object().GetComponent<sw::UiScrollView>();
  if (!_rect) sw::Log::Warning("UIScrollRectLocate on '" + Object().Name() + "' has no scroll view beside it");
}

namespace {
// Content and viewport sizes of a scroll view (zero when it has none).
void Sizes(const sw::UiScrollView* view, sw::Vec2& content, sw::Vec2& viewport) {
  content = viewport = {};
  if (!view) return;
  if (const sw::UiRect* c = view->content.Get()) content = c->Size();
  if (const sw::UiRect* v = view->ViewRect()) viewport = v->Size();
}
}  // namespace

float UIScrollRectLocate::VerticalTarget(float y) const {
  sw::Vec2 content, viewport;
  Sizes(_rect.Get(), content, viewport);
  // Empty content returns 0 and avoids dividing by zero.
  if (content.y <= 0) return 0;
  const float a = std::fabs(y);
  // The sign of y is ignored. With content 1000 and viewport 400, y = -250 gives (250 + (0.25 -
  // 0.5) * 400) / 1000 = 0.15. Near the ends the result leaves 0 to 1: y = 0 gives -0.2, which the
  // vertical callers clamp.
  return (a + (a / content.y - 0.5f) * viewport.y) / content.y;
}

float UIScrollRectLocate::HorizontalTarget(float x) const {
  sw::Vec2 content, viewport;
  Sizes(_rect.Get(), content, viewport);
  if (content.x <= 0) return 0;
  // Same formula, but x keeps its sign.
  return ((x / content.x - 0.5f) * viewport.x + x) / content.x;
}

void UIScrollRectLocate::VerticaLocate(float y) {
  if (sw::UiScrollView* view = _rect.Get()) view->SetVerticalNormalizedPosition(std::clamp(VerticalTarget(y), 0.0f, 1.0f));
}

void UIScrollRectLocate::VerticaLocateReverse(float y) {
  if (sw::UiScrollView* view = _rect.Get()) {
    view->SetVerticalNormalizedPosition(std::clamp(1 - VerticalTarget(y), 0.0f, 1.0f));
  }
}

void UIScrollRectLocate::HorizontalLocate(float x) {
  if (sw::UiScrollView* view = _rect.Get()) view->SetHorizontalNormalizedPosition(HorizontalTarget(x));
}

void UIScrollRectLocate::HorizontalLocateReverse(float x) {
  if (sw::UiScrollView* view = _rect.Get()) view->SetHorizontalNormalizedPosition(1 - HorizontalTarget(x));
}

void UIScrollRectLocate::VerticaLocateReverseMove(float y, std::function<void()> callback) {
  sw::UiScrollView* view = _rect.Get();
  if (!view) return;
  _move_target = std::clamp(1 - VerticalTarget(y), 0.0f, 1.0f);
  // The position is kept here, not read back: content that cannot scroll reports none.
  _move_position = std::clamp(view->VerticalNormalizedPosition(), 0.0f, 1.0f);
  // A NaN passes through clamp unchanged; starting at the target lets the next update finish the
  // move.
  if (!std::isfinite(_move_position)) _move_position = _move_target;
  // A new move replaces the target and the callback of one still running.
  _action_end = std::move(callback);
  _is_in_move = true;
  view->StopMovement();
}

void UIScrollRectLocate::OnUpdate(float dt) {
  if (!_is_in_move) return;
  sw::UiScrollView* view = _rect.Get();
  if (!view) {
    _is_in_move = false;
    return;
  }
  const float remaining = _move_target - _move_position;
  // Each update moves by dt, so the full range takes one second. A remainder within one step snaps
  // to the target, which makes the exact comparison below reliable.
  if (std::fabs(remaining) <= dt) {
    _move_position = _move_target;
  } else {
    _move_position += remaining > 0 ? dt : -dt;
  }
  view->SetVerticalNormalizedPosition(_move_position);
  if (_move_position != _move_target) return;
  _is_in_move = false;
  // The callback is taken out and the move ended before it runs, so it may start another move.
  if (auto done = std::move(_action_end)) {
    _action_end = nullptr;
    done();
  }
}
