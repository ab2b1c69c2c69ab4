/*
 * Gives the role a timed speed bonus after each kill. DoFactor refills _remainTime and switches
 * the activity on; OnUpdate drains it and switches the activity off at zero. Both go through
 * SetActivity, which shows or hides the look and asks for a recompute, during which
 * CalculateAttribute reads _isActive.
 */
#include "equip/EquipCowboy.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "tables/GTableBase.h"
#include "userdata/GUserData.h"

namespace sw {

void EquipCowboy::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("SpeedUp", SpeedUp);
  v.Field("Time", Time);
}

void EquipCowboy::Reflect(TypeBuilder<EquipCowboy>& t) { t.Field("_nodeLook", &EquipCowboy::_nodeLook); }

void EquipCowboy::Init(RoleActor* role) {
  EquipBase::Init(role);
  std::string where;
  const std::string text = ParamText(where);
  _tData = GTable::ParseParam<TableData>(text, where);
  if (!std::isfinite(_tData.SpeedUp)) {
    Log::Error(where + ": SpeedUp is not a number; the hat adds no speed");
    _tData.SpeedUp = 0;
  }
  if (!std::isfinite(_tData.Time) || _tData.Time < 0) {
    Log::Error(where + ": Time " + std::to_string(_tData.Time) + " is no duration; a kill speeds the role for no time");
    _tData.Time = 0;
  }
  if (role && role->PointHead) SetParent(role->PointHead);
  SetLocalPosition({0, 0, 0});
  _isActive = false;
  _remainTime = 0;
  if (SceneObject* look = _nodeLook.Get()) look->SetActive(false);
}

void EquipCowboy::DoFactor(GTable::EquipFactor factor, const EquipFactorValue& /*value*/) {
  // A Time of 0, including one corrected in Init, means the hat never activates.
  if (factor != GTable::EquipFactor::MonsterDie || _tData.Time <= 0) return;
  // With Time 3, kills at 0 and 2 seconds end the bonus at 5, not 6: time is replaced, not added.
  _remainTime = _tData.Time;
  SetActivity(true);
}

void EquipCowboy::OnUpdate(float) {
  if (!_isActive) return;
  GUserData* data = GUserData::Running();
  if (!data) return;
  // Uses the run's own time step instead of the update's argument; without a running game the
  // countdown stands still.
  _remainTime -= data->DTime().TimeDelta();
  if (_remainTime <= 0) {
    _remainTime = 0;
    SetActivity(false);
  }
}

void EquipCowboy::SetActivity(bool active) {
  // A kill during the bonus stops here, so it extends the time without another recompute.
  if (active == _isActive) return;
  _isActive = active;
  TraceAct(active ? "start" : "end");
  if (SceneObject* look = _nodeLook.Get()) look->SetActive(active);
  NotifyAttributeChange();
}

void EquipCowboy::CalculateAttribute() {
  if (!_isActive) return;
  if (GUserData* data = GUserData::Running())
    data->DBattle().AttributeOverlay(GTable::AttributeID::SpeedUpPecent, _tData.SpeedUp);
}

SW_REGISTER_COMPONENT(EquipCowboy);

}  // namespace sw
