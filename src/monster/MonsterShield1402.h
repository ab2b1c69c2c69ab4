#pragma once
#include "actor/ActorBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class SpriteRenderer;
struct ContactEvent;

// The turret's shield (type Shield on the template), covering one side only: a blade entering
// it sparks (Hit_Boom_1 at the blade's point nearest the shield's centre), rings (Hit5) and
// flashes the shield for kFlashTime; nothing else happens. Template settings: those of
// ActorBase, _sprite.
class MonsterShield1402 : public ActorBase {
 public:
  static constexpr float kFlashTime = 0.2f;
  static constexpr const char* kFlashTimer = "ShieldFlash";

  void OnTriggerEnter(const ContactEvent& e) override;
  bool IsFlashing() const { return _isFlashing; }
  int Blocks() const { return _blocks; }

  static void Reflect(TypeBuilder<MonsterShield1402>& t);

  Ref<SpriteRenderer> _sprite;

 private:
  void SetFlash(bool on);
  bool _isFlashing = false;
  int _blocks = 0;
};

}  // namespace sw
