#pragma once
#include <string>

#include "monster/MonsterRendererBody.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The blade chaser's looks: the standard hit and fling (_nodeDie1 in flight, _nodeDie2 after).
// The role or any blade touching it starts a back-off away from the contact; a wall knocks it
// back and ends a back-off; nothing else counts.
class MonsterRenderer1204 : public MonsterRendererBody {
 public:
  MonsterRenderer1204() { _landingRadius = 0.5f; }
  void DoActorCollision(int actorID, Vec3 hitPoint) override;
  // Turns the live body toward the role: x scale +|x| when the monster is right of the role.
  void FaceRole(bool rightOfRole);

  static void Reflect(TypeBuilder<MonsterRenderer1204>& t);

 protected:
};

}  // namespace sw
