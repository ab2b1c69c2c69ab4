/*
 * Switches a combo-bar attribute on and off as the running combo crosses a threshold. DoFactor
 * compares the combo with the table and, on a change, flips _isActive, the look and the attributes
 * together. CalculateAttribute then reads _isActive when the controller rebuilds the totals.
 */
#include "equip/EquipBrainworm.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "tables/GTableBase.h"
#include "userdata/GUserData.h"

namespace sw {

void EquipBrainworm::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Combo", Combo);
  v.Field("SpeedDown", SpeedDown);
}

void EquipBrainworm::Reflect(TypeBuilder<EquipBrainworm>& t) { t.Field("_nodeLook", &EquipBrainworm::_nodeLook); }

void EquipBrainworm::Init(RoleActor* role) {
  EquipBase::Init(role);
  std::string where;
  const std::string text = ParamText(where);
  _tData = GTable::ParseParam<TableData>(text, where);
  // NaN, infinity and negative rates all fall back to 1, which is also the field's default.
  if (!std::isfinite(_tData.SpeedDown) || _tData.SpeedDown < 0) {
    Log::Error(where + ": SpeedDown " + std::to_string(_tData.SpeedDown) + " is no rate; the combo bar keeps its pace");
    _tData.SpeedDown = 1;
  }
  if (role && role->PointHead) SetParent(role->PointHead);
  SetLocalPosition({0, 0, 0});
  _isActive = false;
  SetLookShow(false);
}

void EquipBrainworm::DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) {
  if (factor != GTable::EquipFactor::ComboNow) return;
  const bool active = value.AsInt() >= _tData.Combo;
  // With Combo 5, a run of 4, 5, 6 acts only at 5; a drop to 0 acts once more.
  if (active == _isActive) return;
  _isActive = active;
  TraceAct(active ? "start" : "end");
  SetLookShow(active);
  // This comes after _isActive is set, because the recompute reads that flag.
  NotifyAttributeChange();
}

void EquipBrainworm::CalculateAttribute() {
  if (!_isActive) return;
  if (GUserData* data = GUserData::Running())
    data->DBattle().AttributeOverlay(GTable::AttributeID::ComboTimeSlow, _tData.SpeedDown);
}

void EquipBrainworm::SetLookShow(bool show) {
  if (SceneObject* look = _nodeLook.Get()) look->SetActive(show);
}

SW_REGISTER_COMPONENT(EquipBrainworm);

}  // namespace sw
