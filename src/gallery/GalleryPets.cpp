/*
 * Sets up the pet demo, then turns key presses into work for the pets. Start-up loads the player
 * data and launches a routine that waits for the pet manager, places the role and creates both
 * pets in the follow state. Key handling runs every update, but scattering and posting do nothing
 * until that routine has set `_ready`. Both talk to the pets indirectly, through the drop manager
 * or the event bus.
 */
#include "gallery/GalleryPets.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "pet/PetBase.h"
#include "pet/PetManager.h"
#include "pickup/DropManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/Trace.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "ui/UIBackKey.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

namespace sw::gallery {

void GalleryPetsDriver::Reflect(TypeBuilder<GalleryPetsDriver>& t) {
  t.Field("rolePosition", &GalleryPetsDriver::rolePosition)
      .Field("fragmentCount", &GalleryPetsDriver::fragmentCount)
      .Field("scatterRadius", &GalleryPetsDriver::scatterRadius)
      .Field("monsterId", &GalleryPetsDriver::monsterId)
      .Field("_lastKey", &GalleryPetsDriver::_lastKey);
}

void GalleryPetsDriver::OnStart() {
  GUserData::Instance()->Initial();
  StartRoutine(MakePets());
}

Routine GalleryPetsDriver::MakePets() {
  co_await WaitUntil{[] {
    PetManager* pets = PetManager::Instance();
    return pets && pets->IsInit();
  }};
  // Fetched again because the wait hands nothing back. If there is no role manager at this point
  // the routine ends with `_ready` still false, and both keys stay without effect.
  PetManager* pets = PetManager::Instance();
  RoleManager* roles = RoleManager::Instance();
  if (!pets || !roles) co_return;
  // Moved before the position is read below, so the pets are placed around the new spot.
  if (RoleActor* actor = roles->CurrentRole()) actor->SetPosition(Vec3(rolePosition));
  // One on each side of the role, a few steps off, so both are seen catching up.
  const Vec3 role = roles->RolePosition();
  const float side[] = {-3.f, 3.f};
  for (int id = 1; id <= 2; ++id) {
    // Ids start at 1 and index `side` as id - 1: pet 1 goes to x - 3, pet 2 to x + 3. A third pet
    // needs a third entry there.
    if (PetBase* pet = pets->CreatePet(id, Vec3(role.x + side[id - 1], role.y + 2.5f, 0))) {
      pet->SetState(PetBase::State::Follow);
    }
  }
  _ready = true;
}

void GalleryPetsDriver::OnUpdate(float) {
  for (const KeyEvent& key : UIBackKey::Keys(GetEngine())) {
    if (!key.down) continue;
    if (key.name == "F") Scatter();
    else if (key.name == "M") PostDeath();
  }
}

void GalleryPetsDriver::Scatter() {
  DropManager* drops = DropManager::Instance();
  RoleManager* roles = RoleManager::Instance();
  if (!_ready || !drops || !roles) return;
  const Vec3 role = roles->RolePosition();
  Random& random = GetEngine().Random();
  for (int i = 0; i < fragmentCount; ++i) {
    // Out of reach of the role's own pick-up circle: the pet has to fetch them.
    const float angle = random.Range(0.f, 6.2831853f);
    // With `scatterRadius` 3.5 the distance falls between 2.1 and 3.5 units.
    const float r = random.Range(0.6f, 1.f) * scatterRadius;
    drops->AddDrop(GTable::DropID::StarFragment, Vec3(role.x + r * std::cos(angle), role.y + r * std::sin(angle), 0),
                   false);
  }
  // Counts presses, not fragments: after two presses the label shows 2, while each trace line
  // carries `fragmentCount`.
  ++_scatters;
  if (Trace& trace = GetEngine().GetTrace(); trace.IsOpen()) {
    trace.Write("gallery", {{"event", "fragments"}, {"count", fragmentCount}});
  }
  if (ZKText* text = _lastKey.Get()) text->SetText("fragments scattered ({0})", _scatters);
}

void GalleryPetsDriver::PostDeath() {
  if (!_ready) return;
  GEventManager::Instance().PostEvent(GEventKey::MONSTER_DIE, monsterId);
  ++_deaths;
  if (Trace& trace = GetEngine().GetTrace(); trace.IsOpen()) trace.Write("gallery", {{"event", "death"}, {"id", monsterId}});
  if (ZKText* text = _lastKey.Get()) text->SetText("monster deaths ({0})", _deaths);
}

SW_REGISTER_COMPONENT(GalleryPetsDriver);

}  // namespace sw::gallery
