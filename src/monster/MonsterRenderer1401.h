#pragma once
#include <string>

#include "monster/MonsterRendererBody.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The bladed ring's looks: a hit plays its clip and the hit effect without a flash; death plays
// _aniDie and shakes the camera, and the clip's AnimationDieEnd event hides the monster. Only the
// role's touch knocks it back.
class MonsterRenderer1401 : public MonsterRendererBody {
 public:
  MonsterRenderer1401() { _landingRadius = 0.5f; }
  void PlayDie(Vec3 hitPos) override;
  void DoActorCollision(int actorID, Vec3 hitPoint) override;
  // The death clip's end event: the monster hides.
  void AnimationDieEnd();

  std::string _aniDie = "Die";

  static void Reflect(TypeBuilder<MonsterRenderer1401>& t);

 protected:
  bool HitFlash() const override { return false; }
  void OnDestroy() override;

 private:
  int _dieEndHandler = 0;
};

}  // namespace sw
