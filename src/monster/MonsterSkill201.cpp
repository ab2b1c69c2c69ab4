/*
 * Draws a bead in Init and hands it to DropManager from DoState once the actor is in Die; a
 * _beadID of None means there is nothing to show or drop.
 */
#include "monster/MonsterSkill201.h"

#include "actor/ActorBase.h"
#include "pickup/DropManager.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableBead.h"
#include "tables/GTableData.h"

namespace sw {

void MonsterSkill201::Reflect(TypeBuilder<MonsterSkill201>& t) { t.Field("_icon", &MonsterSkill201::_icon); }

void MonsterSkill201::Init() {
  _beadID = GTable::BeadID::None;
  const GTable::GTableBead& table = GTableData::Instance()->DBead();
  const std::vector<GTable::BeadID> beads = table.AllBeads();
  SpriteRenderer* icon = _icon.Get();
  if (beads.empty()) {
    if (icon) icon->Object().SetActive(false);
    return;
  }
  // The draw relies on the integer Range leaving out its upper bound: with 4 beads it must give 0
  // to 3. The empty table has already returned above, so there is at least one index to draw.
  _beadID = beads[static_cast<size_t>(GetEngine().Random().Range(0, static_cast<int>(beads.size())))];
  if (icon) {
    icon->Object().SetActive(true);
    icon->SetSprite(table.Info(_beadID).Icon);
  }
}

void MonsterSkill201::DoState() {
  if (!Actor || Actor->ActorState != ActorBase::State::Die || _beadID == GTable::BeadID::None) return;
  if (DropManager* drops = DropManager::Instance()) drops->AddDrop(GTable::DropID::Bead, Actor->GetPosition(), _beadID);
}

SW_REGISTER_COMPONENT(MonsterSkill201);

}  // namespace sw
