#pragma once
#include <functional>

#include "actor/ActorBase.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

class Collider;
class MonsterWeaponRenderer;
struct ContactEvent;

// One blade of a monster (type Weapon on the template), turned by its MonsterWeaponNode. Once
// initialised, whatever enters its trigger is handed to ActionCollision (the blade, its own
// collider, the other collider).
class MonsterWeapon : public ActorBase {
 public:
  std::function<void(MonsterWeapon&, Collider&, Collider&)> ActionCollision;

  // Finds its collider and renderer.
  virtual void InitData();
  bool IsInit() const { return _isInit; }
  MonsterWeaponRenderer* Renderer() const { return _renderer; }
  sw::Collider* OwnCollider() const { return _collider; }

  void PlayHit();
  void PlayWeaponHitSound();

  void OnTriggerEnter(const ContactEvent& e) override;

  static void Reflect(TypeBuilder<MonsterWeapon>& t);

 private:
  MonsterWeaponRenderer* _renderer = nullptr;
  sw::Collider* _collider = nullptr;
  bool _isInit = false;
};

}  // namespace sw
