#pragma once
#include <string>

#include "monster/MonsterRendererBody.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The sideways walker's looks: hits as the eyed chaser (_nodeDieFly in flight, _nodeDieGround
// after). A wall turns it away and faces its body; a role of another camp it touches is hurt by
// the row's ATK.
class MonsterRenderer1302 : public MonsterRendererBody {
 public:
  MonsterRenderer1302() { _landingRadius = 0.6f; }
  void DoActorCollision(int actorID, Vec3 hitPoint) override;

  static void Reflect(TypeBuilder<MonsterRenderer1302>& t);

 protected:
  bool HitClip() const override { return false; }
  bool HitEyes() const override { return true; }
};

}  // namespace sw
