#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"
#include "shell/ZKSingletonInScene.h"

namespace sw {

class PetBase;

// Makes the pets of its scene, in the hub and in battle. Once the player data and the role are
// ready it creates every pet the run owns, in list order, at a random spot within a unit of the
// role, and sets it following; then IsInit. Pets live under its node until the scene ends.
// While it lives the trace's state line carries "pets": [{"id", "state", "x", "y"}].
class PetManager : public ZKSingletonInScene<PetManager> {
 public:
  static void Reflect(TypeBuilder<PetManager>& t);

  bool IsInit() const { return _isInit; }

  // A pet of the pet table's row `id`, made from its template under this node at `position`,
  // standing on display (Idle). Null, with an error naming the row or the template, when either
  // is missing.
  PetBase* CreatePet(int id, Vec3 position);

  // The pets made so far and still alive, in creation order.
  template <class F>
  void ForEachPet(F&& f) const {
    for (const Ref<PetBase>& pet : _pets) {
      if (PetBase* p = pet.Get()) f(*p);
    }
  }

 protected:
  void OnSingletonCreate() override;
  void OnSingletonDestroy() override;
  void OnStart() override;

 private:
  Routine CreateOwnedPets();

  std::vector<Ref<PetBase>> _pets;
  bool _isInit = false;
  int _stateWriter = 0;
};

}  // namespace sw
