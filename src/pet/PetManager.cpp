/*
 * Creates the scene's pets and reports them in the engine's state output. OnStart launches a
 * routine that waits for the user data and then the role, and passes each owned id to CreatePet.
 * CreatePet records its pets in _pets, which the state writer walks through ForEachPet.
 */
#include "pet/PetManager.h"

#include <string>

#include <nlohmann/json.hpp>

#include "pet/PetBase.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleManager.h"
#include "tables/GTableData.h"
#include "userdata/GUserData.h"

namespace sw {

void PetManager::Reflect(TypeBuilder<PetManager>&) {}

void PetManager::OnSingletonCreate() {
  // The writer captures this, so it must be removed in OnSingletonDestroy before the manager goes
  // away.
  _stateWriter = GetEngine().AddStateWriter([this](Json& fields) {
    Json pets = Json::array();
    ForEachPet([&pets](const PetBase& pet) {
      const Vec3 at = pet.Position();
      pets.push_back({{"id", pet.ID}, {"state", std::string(EnumName(pet.GetState()))}, {"x", at.x}, {"y", at.y}});
    });
    fields["pets"] = std::move(pets);
  });
}

void PetManager::OnSingletonDestroy() {
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
}

void PetManager::OnStart() { StartRoutine(CreateOwnedPets()); }

PetBase* PetManager::CreatePet(int id, Vec3 position) {
  GTableData* tables = GTableData::Instance();
  // Tables that are not ready give a quiet null; an unknown id or a bad template is logged.
  if (!tables || !tables->IsInit()) return nullptr;
  if (!tables->DPet().Contains(id)) {
    Log::Error("PetManager: the pet table has no pet " + std::to_string(id));
    return nullptr;
  }
  const std::string& path = tables->DPet().Info(id).Prefab;
  SceneObject* root = GetEngine().Instantiate(path, &Object());
  PetBase* pet = root ? root->GetComponent<PetBase>() : nullptr;
  if (!pet) {
    Log::Error("PetManager: pet " + std::to_string(id) + "'s template \"" + path +
               (root ? "\" has no pet component on its root" : "\" does not load"));
    // A template that loaded without a PetBase on its root would otherwise stay in the scene under
    // this node.
    if (root) GetEngine().Destroy(root);
    return nullptr;
  }
  pet->ID = id;
  pet->SetPosition(position);
  _pets.emplace_back(pet);
  return pet;
}

Routine PetManager::CreateOwnedPets() {
  co_await WaitUntil{[] {
    GUserData* data = GUserData::Running();
    return data && data->IsInit();
  }};
  co_await WaitUntil{[] {
    RoleManager* roles = RoleManager::Instance();
    return roles && roles->IsInit() && roles->CurrentRole();
  }};
  // Fetched afresh, since the pointers in the wait conditions are local to them.
  GUserData* data = GUserData::Running();
  RoleManager* roles = RoleManager::Instance();
  if (data && roles) {
    // A copy: creating a pet may not touch the list, but the list is the run's, not ours.
    const std::vector<int> owned = data->DPet().PetOwn();
    for (int id : owned) {
      const Vec2 u = GetEngine().Random().InsideUnitCircle();
      const Vec3 role = roles->RolePosition();
      // A failed pet is skipped and the rest still get made. An id listed twice gives two pets.
      if (PetBase* pet = CreatePet(id, Vec3(role.x + u.x, role.y + u.y, 0))) pet->SetState(PetBase::State::Follow);
    }
  }
  // Means that the attempt is over, even if some pets could not be made.
  _isInit = true;
}

SW_REGISTER_COMPONENT(PetManager);

}  // namespace sw
