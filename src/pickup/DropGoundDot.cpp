/*
 * Throws a dot from its spawn point to a random spot nearby and lowers its sprite beneath the
 * others when the slide ends. Init runs slide and hop side by side over one duration. Init and
 * Reset both stop the tweens first, since DropManager reuses the same object for later dots.
 */
#include "pickup/DropGoundDot.h"

#include "fx/ActionJump.h"
#include "fx/ActionMove.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace sw {

namespace {

// Above the other sprites while it flies out, under them once it lies.
constexpr int kSortingFlying = 1;
constexpr int kSortingLying = -1;

}  // namespace

void DropGoundDot::Reflect(TypeBuilder<DropGoundDot>& t) {
  DropBase::Reflect(t);
  t.Field("_actionMove", &DropGoundDot::_actionMove)
      .Field("_time", &DropGoundDot::_time)
      .Field("_renderer", &DropGoundDot::_renderer)
      .Field("_actionJump", &DropGoundDot::_actionJump)
      .Field("_tranScale", &DropGoundDot::_tranScale);
}

void DropGoundDot::Init(Vec3 position) {
  StopTweens();
  DropBase::Init(position);
  SpriteRenderer* renderer = _renderer.Get();
  if (renderer) renderer->sortingOrder = kSortingFlying;

  const Vec2 from = Position().xy();
  // The landing spot lies in an ellipse around the start, wider than it is high: from (2, 3) with
  // u = (0.6, -0.5) the target is (2.9, 2.4).
  const Vec2 u = GetEngine().Random().InsideUnitCircle();
  const Vec2 target{from.x + 1.5f * u.x, from.y + 1.2f * u.y};
  const float time = Finite(_time, 1);
  auto sink = [this] {
    // Runs when the slide ends, so it looks the renderer up again instead of keeping Init's
    // pointer.
    if (SpriteRenderer* r = _renderer.Get()) r->sortingOrder = kSortingLying;
  };
  if (ActionMove* move = _actionMove.Get()) {
    move->SetIsWorldSpace(true);
    move->Play(ActionMove::ActionType::SINGLE, from, target, time, false, sink);
  } else {
    // With no slide to wait for, the dot is placed and sorted as lying at once.
    SetPosition(target);
    sink();
  }
  if (ActionJump* hop = _actionJump.Get()) hop->Play(Vec2{0, 1}, Vec2{0, 0}, 1.f, time);
}

void DropGoundDot::Reset() {
  StopTweens();
  DropBase::Reset();
}

void DropGoundDot::SetScale(float scale) {
  for (const ObjectRef& node : _tranScale) {
    if (SceneObject* o = node.Get()) o->SetLocalScale({scale, scale});
  }
}

void DropGoundDot::SetColor(Color c) {
  if (SpriteRenderer* renderer = _renderer.Get()) renderer->color = c;
}

void DropGoundDot::StopTweens() {
  if (ActionMove* move = _actionMove.Get()) move->Stop();
  if (ActionJump* hop = _actionJump.Get()) hop->StopAction();
}

SW_REGISTER_COMPONENT(DropGoundDot);

}  // namespace sw
