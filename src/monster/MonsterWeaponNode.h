#pragma once
#include <functional>
#include <vector>

#include "actor/ActorBase.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

namespace sw {

class Collider;
class MonsterWeapon;

// The pivot that carries a monster's blades and spins them on the game clock (degrees per
// second, positive counter-clockwise). A blade that strikes something solid reverses the spin
// away from it at the raised speed for _speedUpTime seconds (the engine timer kSpeedUpOverTimer)
// and raises ActionAttack with the struck actor's registry key and the point. Grass, bullets and
// the climbing frame are passed through; another blade also rings and sparks. Nothing happens
// before InitData. Carry a kinematic Rigidbody on the node, so the turning blades move as one
// body rather than reshaping their monster's.
class MonsterWeaponNode : public Component {
 public:
  static constexpr const char* kSpeedUpOverTimer = "SpeedUpOver";

  std::function<void(int, Vec3)> ActionAttack;

  virtual void InitData(ActorBase::Camp camp, float speed, float speedUp, float speedUpTime);
  virtual void WeaponCollision(MonsterWeapon& weapon, Collider& self, Collider& other);
  // Reverses away from `hitPoint`, as seen from the node's centre and `self`'s centre.
  virtual void DoSpeedUp(Collider& self, Vec3 hitPoint);
  virtual void SpeedUpOver();
  // Hiding also ends a raised spin at once.
  void SetWeaponShow(bool show);

  bool IsInit() const { return _isInit; }
  float SpeedCurrent() const { return _speedCurrent; }
  const std::vector<MonsterWeapon*>& Weapons() const { return _weapons; }

  static void Reflect(TypeBuilder<MonsterWeaponNode>& t);

 protected:
  void OnUpdate(float dt) override;

  std::vector<MonsterWeapon*> _weapons;
  float _speedCurrent = 0;
  float _speedNormal = 0;
  float _speedUp = 0;
  float _speedUpTime = 0;
  bool _isInit = false;

 private:
  // The monster the node turns on; its own body never counts as a strike.
  ActorBase* _owner = nullptr;
};

}  // namespace sw
