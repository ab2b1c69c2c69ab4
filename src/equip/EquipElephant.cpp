/*
 * Counts weapon hits and, at the table's threshold, swings at the nearest living monster to its
 * left. Strike picks the target, aims the nose and starts a clip; the clip's events then call
 * OnAttack for the damage and OnEnd to restore the nose. Between start and impact the target is
 * held as an id in _targetID, where 0 means no swing is pending.
 */
#include "equip/EquipElephant.h"

#include <cmath>

#include "actor/ActorBase.h"
#include "actor/ActorManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableBase.h"
#include "userdata/GUserData.h"

namespace sw {

void EquipElephant::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Attack", Attack);
  v.Field("Damage", Damage);
  v.Field("DamageRadius", DamageRadius);
}

void EquipElephant::Reflect(TypeBuilder<EquipElephant>& t) {
  t.Field("_nodeNose", &EquipElephant::_nodeNose)
      .Field("_clip", &EquipElephant::_clip)
      .Field("_clipName", &EquipElephant::_clipName);
}

void EquipElephant::Init(RoleActor* role) {
  EquipBase::Init(role);
  SetLocalPosition({0, 0, 0});
  std::string where;
  const std::string text = ParamText(where);
  _tData = GTable::ParseParam<TableData>(text, where);
  if (!std::isfinite(_tData.DamageRadius) || _tData.DamageRadius < 0) {
    Log::Error(where + ": DamageRadius " + std::to_string(_tData.DamageRadius) + " is no radius; the elephant reaches nothing");
    _tData.DamageRadius = 0;
  }
  _counter = 0;
  _targetID = 0;
  // Remembered before any aiming, so that OnEnd can put the nose back.
  if (SceneObject* nose = _nodeNose.Get()) _noseRest = nose->LocalRotation();
  // The flag keeps a repeated Init from registering the handlers twice, which would run them twice
  // per event.
  if (ClipPlayer* clip = _clip.Get(); clip && !_handlersAdded) {
    _handlersAdded = true;
    clip->AddEventHandler(kEventAttack, [this] { OnAttack(); });
    clip->AddEventHandler(kEventEnd, [this] { OnEnd(); });
  }
}

void EquipElephant::DoFactor(GTable::EquipFactor factor, const EquipFactorValue& /*value*/) {
  if (factor != GTable::EquipFactor::Attack) return;
  ++_counter;
  if (_counter < _tData.Attack) return;
  _counter = 0;
  Strike();
}

ActorBase* EquipElephant::ChooseTarget() {
  ActorManager* registry = ActorManager::Existing();
  if (!registry) return nullptr;
  const Vec3 at(Object().Position());
  registry->ActorInCircle(at, _tData.DamageRadius, ActorBase::Type::Monster, _candidates);
  ActorBase* best = nullptr;
  float bestDistance = kMaxDistance;
  for (ActorBase* candidate : _candidates) {
    if (candidate->IsDie()) continue;
    const Vec3 p = candidate->GetPosition();
    // Only monsters strictly to the left qualify; one directly above or below is skipped.
    if (!(p.x < at.x)) continue;
    const float d = (p.xy() - at.xy()).Length();
    // Strictly nearer replaces: the first of equals wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = candidate;
    }
  }
  return best;
}

void EquipElephant::Strike() {
  ActorBase* target = ChooseTarget();
  // DoFactor has already reset the count, so a strike with nobody in reach uses up the charge.
  if (!target) return;
  // The swing still in the air lands first.
  if (_targetID != 0) OnAttack();
  const Vec2 d = target->GetPosition().xy() - Object().Position();
  // A target practically on top of the piece gives no usable direction, so the nose keeps its
  // current angle.
  if (SceneObject* nose = _nodeNose.Get(); nose && d.Length() > 1e-5f) {
    const float parent = nose->Parent() ? nose->Parent()->Rotation() : 0.f;
    // The world angle is turned into a local one: a target at 135 degrees under a parent rotated
    // by 30 needs a local rotation of 105.
    nose->SetLocalRotation(Vec2::SignedAngle({1, 0}, d.Normalized()) - parent);
  }
  // An id is kept instead of a pointer because the monster may be gone before the clip reaches its
  // attack event.
  _targetID = target->InstanceID();
  TraceAct("start");
  ClipPlayer* clip = _clip.Get();
  // Without a playable clip no events would arrive, so both steps run here; otherwise the hit
  // would stay pending and the nose turned.
  if (!clip || !clip->Play(_clipName)) {
    Log::Warning("EquipElephant on '" + Object().Name() + "': no attack clip '" + _clipName + "'; it strikes at once");
    OnAttack();
    OnEnd();
  }
}

void EquipElephant::OnAttack() {
  const int id = _targetID;
  if (id == 0) return;
  // Cleared before the blow lands, so a second attack event in the same swing does nothing.
  _targetID = 0;
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::EquipElephant);
  ActorManager* registry = ActorManager::Existing();
  ActorBase* target = registry ? registry->GetActor(id) : nullptr;
  // The target may have died or left the registry since the swing began; the sound has played, but
  // no damage is dealt.
  if (!target || target->IsDie()) return;
  TraceAct("strike");
  target->BeAttack(_tData.Damage, target->GetPosition(), ActorBase::Type::Role);
}

void EquipElephant::OnEnd() {
  if (SceneObject* nose = _nodeNose.Get()) nose->SetLocalRotation(_noseRest);
}

SW_REGISTER_COMPONENT(EquipElephant);

}  // namespace sw
