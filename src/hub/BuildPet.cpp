/*
 * Runs a pet's building from display to call. The start routine waits for the player data, sets
 * the label, then either hides the building because the run owns the pet or has the pet manager
 * make one to stand there. The panel's ActionCall leads to DoCall, which turns that standing pet
 * into a follower and adds it to the run.
 */
#include "hub/BuildPet.h"

#include "pet/PetBase.h"
#include "pet/PetManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "tables/GTableData.h"
#include "ui/UIPet.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

SW_REGISTER_COMPONENT(BuildPet);

void BuildPet::Reflect(sw::TypeBuilder<BuildPet>& t) {
  t.Field("_petID", &BuildPet::_petID)
      .Field("_textName", &BuildPet::_textName)
      .Field("_uiPet", &BuildPet::_uiPet)
      .Field("_pet", &BuildPet::_pet);
}

void BuildPet::OnStart() {
  // The callback is attached before the wait for player data, so DoCall checks for itself that the
  // data is ready.
  if (UIPet* panel = _uiPet.Get()) panel->ActionCall = [this] { DoCall(); };
  StartRoutine(ShowName());
}

sw::Routine BuildPet::ShowName() {
  co_await sw::WaitUntil{[] {
    GUserData* data = GUserData::Running();
    return data && data->IsInit();
  }};
  const GTable::Pet* row = Row();
  ZKText* label = _textName.Get();
  if (row && label) label->SetTextLanguage(row->Name);
  if (IsOwned()) {
    // The run already takes this pet along: it follows the role instead of standing here.
    SetShow(false);
    co_return;
  }
  sw::PetManager* pets = sw::PetManager::Instance();
  if (!row || !pets) co_return;
  // `_pet` changes only when a pet was made; otherwise it keeps its template setting.
  if (sw::PetBase* pet = pets->CreatePet(_petID, sw::Vec3(Object().Position()))) _pet = &pet->Object();
}

bool BuildPet::IsOwned() const {
  GUserData* data = GUserData::Running();
  // Missing player data reads as "not owned", so DoCall checks the data before it relies on this
  // answer.
  if (!data) return false;
  for (int id : data->DPet().PetOwn()) {
    if (id == _petID) return true;
  }
  return false;
}

void BuildPet::DoCall() {
  GUserData* data = GUserData::Running();
  if (!data || !data->IsInit() || IsOwned()) return;
  // With the role inside, SetShow sends the leave before hiding, and DoRoleOut then closes the
  // panel and the banner.
  SetShow(false);
  if (sw::SceneObject* node = _pet.Get()) {
    if (auto* pet = node->GetComponent<sw::PetBase>()) pet->SetState(sw::PetBase::State::Follow);
  }
  data->DPet().AddPet(_petID);
}

const GTable::Pet* BuildPet::Row() const {
  GTableData* tables = GTableData::Instance();
  if (!tables || !tables->IsInit()) return nullptr;
  // Info is reached only for an id the table holds. Tables that are not ready yet give null
  // without an error, unlike a missing row.
  if (!tables->DPet().Contains(_petID)) {
    sw::Log::Error("pet building '" + Object().Name() + "': the pet table has no pet " + std::to_string(_petID));
    return nullptr;
  }
  return &tables->DPet().Info(_petID);
}

void BuildPet::DoRoleIn() {
  PlayOpenSound();
  if (UIPet* panel = _uiPet.Get()) panel->PlayShow();
  GUserData* data = GUserData::Running();
  const GTable::Pet* row = Row();
  // The panel has opened by now in any case; only the banner depends on the data and the row,
  // which supply its texts.
  if (!data || !data->IsInit() || !row) return;
  const GUserLanguage& language = data->DLanguage();
  sw::GEventManager::Instance().PostEvent(
      sw::GEventKey::TOPTEXT_SHOW, sw::UITopTextStyle1Info{language.Text(row->Name), language.Text(row->Describe)});
}

void BuildPet::DoRoleOut() {
  if (UIPet* panel = _uiPet.Get()) panel->PlayHide();
  // Posted on each leave, even when the entry raised no banner.
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::TOPTEXT_HIDE);
}
