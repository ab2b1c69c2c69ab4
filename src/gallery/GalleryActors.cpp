/*
 * Runs the gallery's live actors and its looping tween samples. A press makes GalleryActorTap pick
 * the nearest actor and attack it; PlayHit and PlayDie show the outcome with tweens on the look
 * object, and GalleryActorMove walks a displaced actor back to where it started. The life bar
 * reads the actor's life in the late update. The loop components each drive a tween component on
 * their own object and do nothing visible without it.
 */
#include "gallery/GalleryActors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "actor/ActorManager.h"
#include "fx/ActionJump.h"
#include "fx/ActionMove.h"
#include "fx/ActionScale.h"
#include "fx/ActionShake.h"
#include "fx/ActionSpriteColor.h"
#include "fx/ActionSpriteFlash.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"

namespace sw::gallery {

SW_REGISTER_COMPONENT(GalleryActor);

void GalleryActorMove::Reflect(TypeBuilder<GalleryActorMove>& t) {
  ActorMove::Reflect(t);
  t.Field("homeTolerance", &GalleryActorMove::homeTolerance);
}

SW_REGISTER_COMPONENT(GalleryActorMove);

void GalleryActorRender::Reflect(TypeBuilder<GalleryActorRender>& t) {
  t.Field("look", &GalleryActorRender::look)
      .Field("hitBlinks", &GalleryActorRender::hitBlinks)
      .Field("hitAlpha", &GalleryActorRender::hitAlpha)
      .Field("hitBlinkTime", &GalleryActorRender::hitBlinkTime)
      .Field("dieTime", &GalleryActorRender::dieTime);
}

SW_REGISTER_COMPONENT(GalleryActorRender);

void GalleryTweenWrap::Reflect(TypeBuilder<GalleryTweenWrap>& t) { t.Field("length", &GalleryTweenWrap::length); }

SW_REGISTER_COMPONENT(GalleryTweenWrap);

void GalleryJumpLoop::Reflect(TypeBuilder<GalleryJumpLoop>& t) {
  t.Field("offset", &GalleryJumpLoop::offset)
      .Field("height", &GalleryJumpLoop::height)
      .Field("time", &GalleryJumpLoop::time)
      .Field("rest", &GalleryJumpLoop::rest);
}

SW_REGISTER_COMPONENT(GalleryJumpLoop);

void GalleryShakeLoop::Reflect(TypeBuilder<GalleryShakeLoop>& t) { t.Field("interval", &GalleryShakeLoop::interval); }

SW_REGISTER_COMPONENT(GalleryShakeLoop);

void GalleryActorLifeBar::Reflect(TypeBuilder<GalleryActorLifeBar>& t) {
  t.Field("fill", &GalleryActorLifeBar::fill).Field("width", &GalleryActorLifeBar::width);
}

SW_REGISTER_COMPONENT(GalleryActorLifeBar);

void GalleryActorTap::Reflect(TypeBuilder<GalleryActorTap>& t) {
  t.Field("damage", &GalleryActorTap::damage).Field("reach", &GalleryActorTap::reach);
}

SW_REGISTER_COMPONENT(GalleryActorTap);

namespace {

// {"kind": "actor", "event": .., "name": .., "life": ..}: what a tap did to an actor.
void TraceActor(const char* event, const ActorBase& actor) {
  Trace& trace = actor.GetEngine().GetTrace();
  if (!trace.IsOpen()) return;
  // An actor without attributes is traced with a life of 0.
  const int life = actor.ActorAttribute ? actor.ActorAttribute->Life : 0;
  trace.Write("actor", {{"event", event}, {"name", actor.Object().Name()}, {"life", life}});
}

}  // namespace

void GalleryActor::OnCreate() {
  ActorBase::OnCreate();
  InitActorComponent();
  SetState(State::Idle);
}

void GalleryActorMove::OnStart() { home_ = Object().Position(); }

// dir is not normalised: its length scales the speed, which the slow-down near home relies on.
void GalleryActorMove::CalculateSpeed(Vec2 dir) { _moveSpeed = dir * MoveSpeed; }

void GalleryActorMove::OnFixedUpdate(float dt) {
  // Homing waits while the actor is being knocked back, as it would otherwise pull against the
  // retreat, and a dead actor stays where it fell.
  if (Actor && !Actor->IsDie() && !IsRetreat()) {
    const Rigidbody* body = GetRigidbody();
    const Vec2 toHome = home_ - (body ? body->Position() : Object().Position());
    const float distance = toHome.Length();
    // From 2 units away Move gets a vector of length 1; from 0.1 away it gets 0.1 / 0.5 = 0.2, a
    // fifth of the full speed in CalculateSpeed.
    if (distance > homeTolerance) {
      // Full speed from afar, slowing over the last half unit so it settles instead of circling.
      Move(toHome * (1.0f / std::max(distance, 0.5f)));
    } else if (IsMoving()) {
      StopMove();
    }
  }
  // The base step runs after the choice above, so this step's Move or StopMove is already in
  // place.
  ActorMove::OnFixedUpdate(dt);
}

void GalleryActorRender::OnCreate() {
  // Colour and scale are taken before any hit or death tween has touched them; PlayDie starts from
  // these and not from a half-blinked state.
  if (SceneObject* l = look.Get()) {
    scale_ = l->LocalScale();
    if (auto* sprite = l->GetComponent<SpriteRenderer>()) color_ = sprite->color;
  }
}

void GalleryActorRender::PlayHit(Vec3 hitPos) {
  TraceActor("hit", *Actor);
  if (SceneObject* l = look.Get()) {
    if (auto* flash = l->GetComponent<ActionSpriteFlash>()) flash->Play(hitBlinks, 1, hitAlpha, hitBlinkTime, hitBlinkTime * 0.5f);
  }
  DoRetreat(hitPos);
}

void GalleryActorRender::PlayDie(Vec3 /*hitPos*/) {
  TraceActor("die", *Actor);
  SceneObject* l = look.Get();
  auto* scale = l ? l->GetComponent<ActionScale>() : nullptr;
  auto* fade = l ? l->GetComponent<ActionSpriteColor>() : nullptr;
  // The actor's removal hangs on the end of the scale tween. If either tween is missing there is
  // no full death to show, so the actor is destroyed at once.
  if (!scale || !fade) {
    Actor->Destroy();
    return;
  }
  // A blink still running would fight the fade for the sprite's colour.
  if (auto* flash = l->GetComponent<ActionSpriteFlash>()) flash->Stop();
  Color gone = color_;
  gone.a = 0;
  fade->Play(ActionSpriteColor::ActionType::SINGLE, color_, gone, dieTime, false);
  ActorBase* actor = Actor;
  // The fade runs for the same dieTime without a callback; this tween alone ends the actor.
  scale->Play(ActionScale::ActionType::SINGLE, Vec3(scale_.x, scale_.y, 1), Vec3(0, 0, 1), dieTime, false,
              [actor] { actor->Destroy(); });
}

void GalleryActorLifeBar::OnLateUpdate(float) {
  if (!Actor || !Actor->ActorAttribute) return;
  if (Actor->IsDie()) {
    Object().SetActive(false);
    return;
  }
  SceneObject* f = fill.Get();
  if (!f) return;
  const ActorAttribute& a = *Actor->ActorAttribute;
  // The casts avoid integer division, which would turn 3 of 4 into 0. A LifeMax of 0 shows an
  // empty bar.
  const float share = a.LifeMax > 0 ? std::clamp(static_cast<float>(a.Life) / static_cast<float>(a.LifeMax), 0.0f, 1.0f) : 0.0f;
  const Vec2 scale = f->LocalScale();
  f->SetLocalScale({width * share, scale.y});
  // Shifts the fill so its left edge stays put. For a centred fill one unit wide, width 0.9 and
  // share 0.75 give a scale of 0.675 and x = -0.1125, so the left edge is at -0.1125 - 0.3375 =
  // -0.45, the same as for a full bar.
  f->SetLocalPosition({-0.5f * width * (1 - share), f->LocalPosition().y});
}

void GalleryTweenWrap::OnStart() { start_ = Object().LocalPosition(); }

void GalleryTweenWrap::OnUpdate(float) {
  auto* move = Object().GetComponent<ActionMove>();
  // The distance is a straight line from the starting local position, so the direction of travel
  // does not matter.
  if (move && Vec2::Distance(Object().LocalPosition(), start_) >= length) move->StartAction();
}

void GalleryJumpLoop::OnStart() {
  from_ = Object().LocalPosition();
  Hop();
}

void GalleryJumpLoop::Hop() {
  auto* jump = Object().GetComponent<ActionJump>();
  if (!jump) return;
  const Vec2 a = out_ ? from_ : from_ + offset;
  const Vec2 b = out_ ? from_ + offset : from_;
  // Flipped before the jump starts, so the next call goes the other way. Without an ActionJump the
  // method has returned by now and wait_ stays negative, so no further hop is tried.
  out_ = !out_;
  jump->Play(Vec3(a), Vec3(b), height, time, [this] { wait_ = std::max(rest, 0.0f); });
}

void GalleryJumpLoop::OnUpdate(float dt) {
  // A negative wait_ means no rest is being counted, as while a hop is in the air. The landing
  // callback sets it to zero or more, which starts the countdown; that is why a negative rest is
  // raised to 0 there.
  if (wait_ < 0) return;
  wait_ -= dt;
  if (wait_ < 0) Hop();
}

void GalleryShakeLoop::OnUpdate(float dt) {
  wait_ -= dt;
  if (wait_ > 0) return;
  // Adding keeps the overshoot: a wait_ of -0.02 with an interval of 0.8 becomes 0.78. The floor
  // of 0.1 keeps a zero interval from shaking every frame.
  wait_ += std::max(interval, 0.1f);
  if (auto* shake = Object().GetComponent<ActionShake>()) shake->Play();
}

void GalleryActorTap::OnCreate() { found_.reserve(8); }

void GalleryActorTap::OnPointerDown(const UiPointer& pointer) {
  Camera* camera = GetEngine().Cameras().Main();
  ActorManager* registry = ActorManager::Instance();
  if (!camera || !registry) return;
  const Vec2 at = camera->ScreenToWorld(pointer.position);
  registry->ActorInCircle(Vec3(at), reach, found_);
  ActorBase* hit = nullptr;
  float best = std::numeric_limits<float>::max();
  for (ActorBase* actor : found_) {
    // Measured to the closest point of the collider, so a large actor is not at a disadvantage for
    // having its position far from the pointer. Without a collider the position has to do. On a
    // tie the actor found first is kept.
    const Vec2 p = actor->ActorCollider ? actor->ActorCollider->ClosePoint(Vec3(at)).xy() : actor->GetPosition().xy();
    const float d = Vec2::Distance(p, at);
    if (d < best) {
      best = d;
      hit = actor;
    }
  }
  if (hit) hit->BeAttack(damage, Vec3(at), ActorBase::Type::Weapon);
}

}  // namespace sw::gallery
