/*
 * Alternates two idle clips by counting their end events, and turns monster deaths into star
 * fragments. OnStart draws the first count and hooks up both the clip events and the death event;
 * each idle's end handler then draws the other's count as it hands over.
 */
#include "pet/PetXiaoHua.h"

#include <algorithm>

#include "pickup/DropManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "tables/GTableData.h"

namespace sw {

void PetXiaoHua::Reflect(TypeBuilder<PetXiaoHua>& t) { PetBase::Reflect(t); }

void PetXiaoHua::SetIdle1Number() { _idle1Number = GetEngine().Random().Range(5, 10); }

void PetXiaoHua::SetIdle2Number() { _idle2Number = GetEngine().Random().Range(2, 4); }

void PetXiaoHua::OnStart() {
  PetBase::OnStart();
  SetIdle1Number();
  if (ClipPlayer* clips = _animation.Get()) {
    clips->AddEventHandler("idle1end", [this] { OnIdle1End(); });
    clips->AddEventHandler("idle2end", [this] { OnIdle2End(); });
  }
  GEventManager::Instance().AddAction(GEventKey::MONSTER_DIE, ZKAction(this, &PetXiaoHua::OnMonsterDie));
}

void PetXiaoHua::OnIdle1End() {
  // A count of 5 lets four ends pass and switches clips on the fifth.
  if (--_idle1Number > 0) return;
  SetIdle2Number();
  PlayClip(1);
}

void PetXiaoHua::OnIdle2End() {
  if (--_idle2Number > 0) return;
  SetIdle1Number();
  PlayClip(0);
}

int PetXiaoHua::FragmentsFor(int star, int starMax) {
  // The + 1 makes the upper bound reachable, and max keeps the range valid if starMax is below
  // star. For 3 and 6 the draw is 3 to 6, giving 1 to 3 fragments; a draw of 1 halves to 0 and is
  // raised to 1.
  const int n = GetEngine().Random().Range(star, std::max(star, starMax) + 1);
  return std::max(1, n / 2);
}

void PetXiaoHua::OnMonsterDie(const ZKEventArg& arg) {
  // A pet on display drops nothing.
  if (_state == State::Idle) return;
  const int* id = arg.TryAs<int>();
  GTableData* tables = GTableData::Instance();
  if (!id || !tables || !tables->IsInit()) return;
  if (!tables->DMonster().Contains(*id)) {
    Log::Warning("PetXiaoHua: the monster table has no monster " + std::to_string(*id));
    return;
  }
  const auto& row = tables->DMonster().Info(*id);
  DropManager* drops = DropManager::Instance();
  if (!drops) return;
  drops->AddDrop(GTable::DropID::StarFragment, FragmentsFor(row.Star, row.StarMax), Position(), false);
}

SW_REGISTER_COMPONENT(PetXiaoHua);

}  // namespace sw
