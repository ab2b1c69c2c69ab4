#pragma once
#include "actor/ActorAttribute.h"

namespace sw {

// The role's attribute: its life is the player data's (GUserRole.HP), not the actor's, so it
// carries over between scenes. Only Atk is the actor's own.
class RoleAttribute : public ActorAttribute {
 public:
  void Init(int life, int atk) override;
  void Init(int life, int lifeMax, int atk) override;
  // Takes the blow from the player's life; at 0 the role dies (silently), else the hit sound.
  void BeAttack(int damage) override;
};

}  // namespace sw
