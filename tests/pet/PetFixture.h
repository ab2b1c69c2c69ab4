#pragma once
// The drops' engine (player data, effect and drop managers, the real role standing in the hub)
// with a pet manager, and helpers to make pets and read where they are.
#include <cmath>

#include "pet/PetBase.h"
#include "pet/PetManager.h"
#include "pickup/DropFixture.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"

namespace sw::test {

class PetFixture : public DropFixture {
 protected:
  PetManager& Pets() {
    if (!pets_) pets_ = &engine_->CreateObject("PetManager").AddComponent<PetManager>();
    return *pets_;
  }
  // A pet of table row `id` at `offset` from the role, already started.
  template <class T = PetBase>
  T& MakePet(int id, Vec2 offset, PetBase::State state = PetBase::State::Follow) {
    const Vec2 role = RoleAt();
    PetBase* pet = Pets().CreatePet(id, Vec3(role + offset));
    EXPECT_NE(pet, nullptr);
    engine_->RunFrames(1);  // its start, before any state is set
    pet->SetPosition(Vec3(role + offset));
    pet->SetState(state);
    auto* typed = dynamic_cast<T*>(pet);
    EXPECT_NE(typed, nullptr);
    return *typed;
  }
  float DistanceToRole(const PetBase& pet) { return Vec2::Distance(pet.Position().xy(), RoleAt()); }

  PetManager* pets_ = nullptr;
};

}  // namespace sw::test
