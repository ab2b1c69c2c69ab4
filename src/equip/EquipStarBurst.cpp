/*
 * Counts star fragments and turns a full count into one area strike. DoFactor calls DoBurst, which
 * shows the range and plays the clip; the clip's two events then drive OnAttack for the damage and
 * OnEnd for the clean-up. When the clip can't play, DoBurst calls both itself in the same order.
 * The busy flag spans the whole burst and holds back counting.
 */
#include "equip/EquipStarBurst.h"

#include "actor/ActorBase.h"
#include "actor/ActorManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableBase.h"
#include "userdata/GUserData.h"

namespace sw {

void EquipStarBurst::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("StarFragment", StarFragment);
  v.Field("Damage", Damage);
  v.Field("Radius", Radius);
}

void EquipStarBurst::Reflect(TypeBuilder<EquipStarBurst>& t) {
  t.Field("_nodeRange", &EquipStarBurst::_nodeRange)
      .Field("originSize", &EquipStarBurst::originSize)
      .Field("_clip", &EquipStarBurst::_clip)
      .Field("_clipName", &EquipStarBurst::_clipName);
}

void EquipStarBurst::Init(RoleActor* role) {
  EquipBase::Init(role);
  SetLocalPosition({});
  std::string where;
  const std::string text = ParamText(where);
  _tData = GTable::ParseParam<TableData>(text, where);
  _counter = 0;
  _isBusy = false;
  if (SceneObject* range = _nodeRange.Get()) {
    if (originSize > 0) {
      // The look is originSize wide at scale 1 and must span twice the radius: Radius 3 with
      // originSize 2 gives scale 3. A size of zero or below keeps the template's scale and avoids
      // a division by zero.
      const float s = 2 * _tData.Radius / originSize;
      range->SetLocalScale({s, s});
    }
    range->SetActive(false);
  }
  // Handlers are added once per piece; a second Init adding them again would make one attack event
  // strike twice.
  if (ClipPlayer* clip = _clip.Get(); clip && !_handlersAdded) {
    _handlersAdded = true;
    clip->AddEventHandler(kEventAttack, [this] { OnAttack(); });
    clip->AddEventHandler(kEventEnd, [this] { OnEnd(); });
  }
}

void EquipStarBurst::DoFactor(GTable::EquipFactor factor, const EquipFactorValue& /*value*/) {
  if (factor != GTable::EquipFactor::StarFragment || _isBusy) return;
  ++_counter;
  if (_counter < _tData.StarFragment) return;
  _counter = 0;
  DoBurst();
}

void EquipStarBurst::DoBurst() {
  _isBusy = true;
  TraceAct("start");
  if (SceneObject* range = _nodeRange.Get()) range->SetActive(true);
  ClipPlayer* clip = _clip.Get();
  if (!clip || !clip->Play(_clipName)) {
    // Without its clip the burst still strikes, at once.
    Log::Warning("EquipStarBurst on '" + Object().Name() + "': no burst clip '" + _clipName + "'");
    OnAttack();
    OnEnd();
  }
}

void EquipStarBurst::OnAttack() {
  // An attack event that comes when no burst is under way, for instance after Init has reset the
  // piece, does no damage.
  if (!_isBusy) return;
  TraceAct("strike");
  if (GUserData* data = GUserData::Running()) data->DAudio().PlaySound(GTable::AudioID::QiPao);
  ActorManager* registry = ActorManager::Existing();
  if (!registry) return;
  registry->ActorInCircle(Vec3(Object().Position()), _tData.Radius, ActorBase::Type::Monster, _targets);
  for (ActorBase* target : _targets) target->BeAttack(_tData.Damage, target->GetPosition(), ActorBase::Type::Bullet);
}

void EquipStarBurst::OnEnd() {
  if (SceneObject* range = _nodeRange.Get()) range->SetActive(false);
  // Apart from Init, only this ends the burst, so a clip that plays must raise its end event
  // before fragments count again.
  _isBusy = false;
  TraceAct("end");
}

SW_REGISTER_COMPONENT(EquipStarBurst);

}  // namespace sw
