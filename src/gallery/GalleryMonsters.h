#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

namespace sw {
class ActorBase;
class Routine;
}  // namespace sw

namespace sw::gallery {

// Keeps the monsters gallery alive: opens the player data (a gallery starts without the boot),
// and once the MonsterTest on the same object has set its monsters out, brings each killed one
// back at its place `respawnDelay` seconds after its death (the grey body goes then).
class GalleryMonsterShow : public Component {
 public:
  float respawnDelay = 3;

  int Deaths() const { return deaths_; }

  static void Reflect(TypeBuilder<GalleryMonsterShow>& t);

 protected:
  void OnStart() override;

 private:
  struct Slot {
    int id = 0;
    Vec3 position{};
    int actorId = 0;  // the live monster's object id, 0 while waiting to come back
  };
  Routine Watch();
  void Listen(ActorBase& monster, size_t slot);
  void Respawn(size_t slot);

  std::vector<Slot> slots_;
  int deaths_ = 0;
};

}  // namespace sw::gallery
