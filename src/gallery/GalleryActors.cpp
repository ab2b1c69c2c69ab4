#include "gallery/GalleryActors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "actor/ActorAttribute.h"
#include "actor/ActorCollider.h"
#include "actor/ActorManager.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"

namespace sw::gallery {

void GalleryActor::Reflect(TypeBuilder<GalleryActor>& t) {
  t.Field("ActorType", &ActorBase::ActorType).Field("ActorCamp", &ActorBase::ActorCamp).Field("TableID", &ActorBase::TableID);
}

SW_REGISTER_COMPONENT(GalleryActor);

void GalleryActorMove::Reflect(TypeBuilder<GalleryActorMove>& t) {
  t.Field("MoveSpeed", &ActorMove::MoveSpeed)
      .Field("RetreatSpeed", &ActorMove::RetreatSpeed)
      .Field("RetreatTime", &ActorMove::RetreatTime)
      .Field("homeTolerance", &GalleryActorMove::homeTolerance);
}

SW_REGISTER_COMPONENT(GalleryActorMove);

void GalleryActorRender::Reflect(TypeBuilder<GalleryActorRender>& t) {
  t.Field("look", &GalleryActorRender::look)
      .Field("hitColor", &GalleryActorRender::hitColor)
      .Field("hitTime", &GalleryActorRender::hitTime)
      .Field("dieTime", &GalleryActorRender::dieTime);
}

SW_REGISTER_COMPONENT(GalleryActorRender);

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

void GalleryActorMove::CalculateSpeed(Vec2 dir) { _moveSpeed = dir * MoveSpeed; }

void GalleryActorMove::OnFixedUpdate(float dt) {
  if (Actor && !Actor->IsDie() && !IsRetreat()) {
    const Rigidbody* body = GetRigidbody();
    const Vec2 toHome = home_ - (body ? body->Position() : Object().Position());
    const float distance = toHome.Length();
    if (distance > homeTolerance) {
      // Full speed from afar, slowing over the last half unit so it settles instead of circling.
      Move(toHome * (1.0f / std::max(distance, 0.5f)));
    } else if (IsMoving()) {
      StopMove();
    }
  }
  ActorMove::OnFixedUpdate(dt);
}

void GalleryActorRender::OnCreate() {
  if (SceneObject* l = look.Get()) {
    scale_ = l->LocalScale();
    if (auto* sprite = l->GetComponent<SpriteRenderer>()) color_ = sprite->color;
  }
}

void GalleryActorRender::PlayHit(Vec3 hitPos) {
  TraceActor("hit", *Actor);
  DoRetreat(hitPos);
}

void GalleryActorRender::PlayDie(Vec3 /*hitPos*/) {
  TraceActor("die", *Actor);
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
  const float share = a.LifeMax > 0 ? std::clamp(static_cast<float>(a.Life) / static_cast<float>(a.LifeMax), 0.0f, 1.0f) : 0.0f;
  const Vec2 scale = f->LocalScale();
  f->SetLocalScale({width * share, scale.y});
  f->SetLocalPosition({-0.5f * width * (1 - share), f->LocalPosition().y});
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
