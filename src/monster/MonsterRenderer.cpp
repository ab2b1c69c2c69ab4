/*
 * Gives monsters their default sounds, effects, knock-back and death spill. A collision looks up
 * the other actor by id and reacts to its type; hits and deaths add effects at the blow, and a
 * death also spills dots and shakes the camera. Sounds, effects, drops and the landing factor go
 * through managers that may be absent, in which case that part is skipped and the rest still runs.
 */
#include "monster/MonsterRenderer.h"

#include <any>
#include <nlohmann/json.hpp>

#include "actor/ActorBase.h"
#include "actor/ActorManager.h"
#include "equip/EquipFactorValue.h"
#include "fx/EffectManager.h"
#include "pickup/DropManager.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleManager.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "userdata/GUserData.h"

namespace sw {

void from_json(const nlohmann::json& j, GroundDotRange& range) {
  // Throws rather than accept a partial range: [2, 5] passes, while [2] or [2, 5.5] is refused.
  // The order of the two is not checked, since DropGroundDot spills nothing when max is at or
  // below min.
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) {
    throw nlohmann::json::type_error::create(302, "expected a range [min, max) of two integers", &j);
  }
  range.min = j[0].get<int>();
  range.max = j[1].get<int>();
}

void MonsterRenderer::PlaySound(GTable::AudioID id) const {
  if (id == GTable::AudioID::None) return;
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(id);
}

void MonsterRenderer::AddEffect(GTable::EffectID id, Vec3 at) const {
  if (EffectManager* fx = EffectManager::Instance()) fx->AddEffect(id, Vec2(at.x, at.y));
}

Vec3 MonsterRenderer::ActorPosition() const { return Actor ? Actor->GetPosition() : Vec3(Object().Position()); }

void MonsterRenderer::DoActorCollision(int actorID, Vec3 hitPoint) {
  const ActorManager* registry = ActorManager::Existing();
  const ActorBase* other = registry ? registry->GetActor(actorID) : nullptr;
  // An id the registry does not know, or a missing registry, leaves the monster unmoved.
  if (!other) return;
  switch (other->ActorType) {
    case ActorBase::Type::Role:
    case ActorBase::Type::Stone:
    case ActorBase::Type::Wall:
    case ActorBase::Type::RoadSigns:
    case ActorBase::Type::Box:
      DoRetreat(hitPoint);
      AddEffect(GTable::EffectID::Disappear1, ActorPosition());
      break;
    default:
      break;
  }
}

void MonsterRenderer::PlayHit(Vec3 /*hitPos*/) { PlaySound(_audioHit); }

void MonsterRenderer::PlayDie(Vec3 /*hitPos*/) { PlaySound(_audioDie); }

void MonsterRenderer::DoHitEffect(Vec3 hitPoint) {
  AddEffect(GTable::EffectID::Hit_Boom_1, hitPoint);
  AddEffect(GTable::EffectID::Hit_Boom_2, hitPoint);
  DoRetreat(hitPoint);
  AddEffect(GTable::EffectID::Disappear1, ActorPosition());
}

void MonsterRenderer::DoDieEffect(Vec3 hitPoint) {
  AddEffect(GTable::EffectID::Hit_Boom_1, hitPoint);
  AddEffect(GTable::EffectID::Hit_Boom_2, hitPoint);
  // Placed at this object's own position, while the dots below start from the actor's.
  AddEffect(GTable::EffectID::Disappear1, Vec3(Object().Position()));
  DropGroundDot(ActorPosition());
  GEventManager::Instance().PostEvent(GEventKey::CAMERA_SHAKE);
}

void MonsterRenderer::DropGroundDot(Vec3 position) {
  // The upper bound is exclusive: (3, 3) spills none.
  const int lo = _groundDotNumber.min;
  const int hi = _groundDotNumber.max;
  if (hi <= lo) return;
  DropManager* drops = DropManager::Instance();
  if (!drops) return;
  Random& random = GetEngine().Random();
  // A setting of [2, 5] gives 2, 3 or 4 dots.
  const int n = random.Range(lo, hi);
  for (int i = 0; i < n; ++i) {
    DropBase* dot = drops->AddDrop(GTable::DropID::GroundDot, position);
    // The first drop that cannot be made ends the spill; dots already dropped stay.
    if (!dot) return;
    dot->SetColor(_colorDot);
    dot->SetScale(random.Range(1.0f, 2.0f));
  }
}

void MonsterRenderer::DoDieLanding(Vec3 position, float radius) {
  PlaySound(GTable::AudioID::LuoDi);
  if (RoleManager* roles = RoleManager::Instance()) {
    // Passes the place and radius of the landing along, so that equipment factors can judge what
    // lies within reach.
    roles->DoEquipFactor(GTable::EquipFactor::EnemyLanding, EquipFactorValue(GTable::EFMonsterDieLanding{position, radius}));
  }
}

SW_REGISTER_COMPONENT(MonsterRenderer);

}  // namespace sw
