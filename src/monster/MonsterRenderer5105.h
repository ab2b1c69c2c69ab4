#pragma once
#include <string>
#include <vector>

#include "monster/MonsterRenderer.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ClipPlayer;
class SpriteFillColor;

// The minion's looks: clips by index from _aniName (0 stand, 1 walk). A hit plays the hit sound,
// flashes the body and runs the default hit effects; a death plays the death sound and the
// default death effects. Touching a role of another camp hurts it by the row's ATK; a minion
// that has left the fight (GameFinish) or died touches nothing.
// Template settings: those of MonsterRenderer, _animation, _aniName, _fillColor.
class MonsterRenderer5105 : public MonsterRenderer {
 public:
  static constexpr float kFlashTime = 0.2f;

  void DoActorCollision(int actorID, Vec3 hitPoint) override;
  void PlayHit(Vec3 hitPos) override;
  void PlayDie(Vec3 hitPos) override;
  void PlayAnimation(int index, std::function<void()> ac = {}) override;

  static void Reflect(TypeBuilder<MonsterRenderer5105>& t);

  Ref<ClipPlayer> _animation;
  std::vector<std::string> _aniName;
  Ref<SpriteFillColor> _fillColor;
};

// Contact damage of the bosses that hurt by touch: a Role of another camp takes the row's ATK.
void MonsterContactDamage(ActorBase* self, int actorID, Vec3 hitPoint);

}  // namespace sw
