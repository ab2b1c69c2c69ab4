/*
 * Supplies neutral defaults for a piece of equipment, so a derived piece overrides just what it
 * needs, plus the shared services for firing, tracing and reading parameters. Firing runs through
 * the scene's BulletManager and leaves a trace line when a bullet really flies.
 */
#include "equip/EquipBase.h"

#include <nlohmann/json.hpp>

#include "bullet/BulletManager.h"
#include "platform/core/Trace.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableData.h"

namespace sw {

GTable::EquipID EquipBase::ID() const { return GTable::EquipID::None; }

std::vector<GTable::EquipFactor> EquipBase::Factors() const { return {}; }

void EquipBase::Init(RoleActor* role) { _role = role; }

void EquipBase::DoFactor(GTable::EquipFactor /*factor*/, const EquipFactorValue& /*value*/) {}

void EquipBase::CalculateAttribute() {}

EquipTraceState EquipBase::TraceState() const { return {}; }

void EquipBase::TraceAct(std::string_view act, GTable::BulletID bullet) const {
  Trace& trace = GetEngine().GetTrace();
  if (!trace.IsOpen()) return;
  trace.Write("equip", {{"id", static_cast<int>(ID())}, {"act", act}, {"bullet", static_cast<int>(bullet)}});
}

BulletBase* EquipBase::FireBullet(GTable::BulletID id, BulletBase::Info info) const {
  BulletManager* bullets = BulletManager::Instance();
  if (!bullets) return nullptr;
  // The record was passed by value, so the caller's copy keeps its camp. Friendly also keeps the
  // shot out of MonsterBulletCount.
  info.Camp = ActorBase::Camp::Friendly;
  BulletBase* bullet = bullets->AddBullet(id, info);
  if (bullet) TraceAct("fire", id);
  return bullet;
}

void EquipBase::SetParent(SceneObject* node) { Object().SetParent(node); }

Vec3 EquipBase::LocalPosition() const { return Vec3(Object().LocalPosition()); }

// The node is placed in two dimensions, so z is dropped.
void EquipBase::SetLocalPosition(Vec3 position) { Object().SetLocalPosition(position.xy()); }

std::string EquipBase::ParamText(std::string& where) const {
  // For id 7 the place reads "Table/Equip row 7 Param".
  const int id = static_cast<int>(ID());
  where = "Table/Equip row " + std::to_string(id) + " Param";
  return GTableData::Instance()->DEquip().Info(ID()).Param;
}

void EquipBase::NotifyAttributeChange() {
  if (ActionAttributeChange) ActionAttributeChange(this);
}

}  // namespace sw
