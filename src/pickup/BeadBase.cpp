/*
 * Runs the life of a timed bead, from announcing its attributes through the countdown to its
 * removal. A kind fills DicAttributes and CDTotal before the base Init, which reports the keys
 * through ActionAttribute and lets OnUpdate count. When the time is used up, DoEnd leaves the
 * controller, reports the keys again and destroys the object.
 */
#include "pickup/BeadBase.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "tables/GTableData.h"
#include "ui/UIBeadInfo.h"
#include "userdata/GUserData.h"

namespace sw {

GTable::BeadID BeadBase::ID() const { return GTable::BeadID::None; }

void BeadBase::Init(RoleActor* /*role*/) {
  if (!DicAttributes.empty() && ActionAttribute) ActionAttribute(Keys());
  UpdateUICD();
  IsInit = true;
}

void BeadBase::DoNew() {}

// The flag is set before any callback, so a nested call returns at once. DoEndEvent runs before
// Destroy because the kind's ending still needs the bead's own fields.
void BeadBase::DoEnd() {
  if (_isEnded) return;
  _isEnded = true;
  IsInit = false;
  if (ActionEnd) ActionEnd(this);
  // Already forgotten by the controller, so the recomputation leaves this bead out.
  if (!DicAttributes.empty() && ActionAttribute) ActionAttribute(Keys());
  DoEndEvent();
  GetEngine().Destroy(&Object());
}

void BeadBase::DoEndEvent() {}

void BeadBase::SetParent(SceneObject* node) { Object().SetParent(node); }

Vec3 BeadBase::LocalScale() const { return Vec3(Object().LocalScale()); }

void BeadBase::SetLocalScale(Vec3 scale) { Object().SetLocalScale(scale.xy()); }

Vec3 BeadBase::LocalPosition() const { return Vec3(Object().LocalPosition()); }

void BeadBase::SetLocalPosition(Vec3 position) { Object().SetLocalPosition(position.xy()); }

void BeadBase::UpdateUICD() {
  GEventManager::Instance().PostEvent(GEventKey::UI_BEAD_CD_UPDATE, UIBeadInfo{ID(), CDCurrent, CDTotal});
}

float BeadBase::Left() const { return CDTotal > CDCurrent ? CDTotal - CDCurrent : 0.f; }

// Without running player data the delta is 0 and the bead holds its time. With CDTotal 0 the first
// update after Init already ends it.
void BeadBase::OnUpdate(float /*dt*/) {
  if (!IsInit) return;
  GUserData* hub = GUserData::Running();
  CDCurrent += hub ? hub->DTime().TimeDelta() : 0.f;
  if (CDTotal <= CDCurrent) DoEnd();
}

std::string BeadBase::ParamText(std::string& where) const {
  where = "Table/Bead row " + std::to_string(static_cast<int>(ID())) + " Param";
  return GTableData::Instance()->DBead().Info(ID()).Param;
}

float BeadBase::CheckTime(float time, const std::string& where) {
  if (std::isfinite(time) && time >= 0) return time;
  Log::Error(where + ": Time " + std::to_string(time) + " is no duration; the bead ends at once");
  return 0;
}

float BeadBase::CheckFactor(float value, float fallback, const std::string& where, const char* key) {
  if (std::isfinite(value)) return value;
  Log::Error(where + ": " + key + " " + std::to_string(value) + " is no number; the bead changes nothing");
  return fallback;
}

float BeadBase::DefaultAttribute(GTable::AttributeID att) {
  return GTableData::Instance()->DAttribute().Info(att).Default;
}

void BeadBase::InitWithAttribute(RoleActor* role, GTable::AttributeID att, float value, const char* key, float time,
                                 const std::string& where) {
  // The whole map is replaced, so a bead started this way carries exactly one attribute; a
  // non-finite value falls back to that attribute's table default.
  DicAttributes = {{att, CheckFactor(value, DefaultAttribute(att), where, key)}};
  CDCurrent = 0;
  CDTotal = CheckTime(time, where);
  BeadBase::Init(role);
}

// Copies the keys into a separate list, so listeners get no reference into DicAttributes.
std::vector<GTable::AttributeID> BeadBase::Keys() const {
  std::vector<GTable::AttributeID> keys;
  keys.reserve(DicAttributes.size());
  for (const auto& entry : DicAttributes) keys.push_back(entry.first);
  return keys;
}

}  // namespace sw
