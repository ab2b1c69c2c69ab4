#include "pickup/DropBase.h"

#include "actor/ActorBase.h"
#include "fx/TweenClock.h"
#include "platform/scene/SceneObject.h"
#include "userdata/GUserData.h"

namespace sw {

void DropBase::Init(Vec3 position) {
  _isSpawned = true;
  SetPosition(position);
}

void DropBase::InitExtraData(const std::any&) {}

void DropBase::Reset() {
  _isSpawned = false;
  SetShow(false);
}

void DropBase::SetScale(float scale) { Object().SetLocalScale({scale, scale}); }

void DropBase::SetColor(Color) {}

bool DropBase::IsPickUp() const { return false; }

bool DropBase::IsCanPickUp() const { return true; }

void DropBase::PickUp(SceneObject*) {}

void DropBase::SetShow(bool isShow) { Object().SetActive(isShow); }

void DropBase::SetPosition(Vec3 position) { Object().SetPosition(Finite(position.xy())); }

Vec3 DropBase::Position() const { return Object().Position(); }

void DropBase::End() {
  if (!_isSpawned) return;
  _isSpawned = false;
  if (ActionEnd) ActionEnd(this);
}

float DropBase::GameDelta() const { return TweenClock::Delta(*this); }

bool DropBase::IsDeadRole(const SceneObject* target) {
  if (!target) return false;
  const ActorBase* actor = target->GetComponentInParent<ActorBase>();
  if (!actor || actor->ActorType != ActorBase::Type::Role) return false;
  if (actor->IsDie()) return true;
  GUserData* hub = GUserData::Running();
  return hub && hub->IsInit() && hub->DRole().HP() <= 0;
}

void DropBase::PlaySound(GTable::AudioID id) {
  GUserData* hub = GUserData::Running();
  if (hub && hub->IsInit()) hub->DAudio().PlaySound(id);
}

}  // namespace sw
