#pragma once
#include "monster/MonsterWeapon.h"
#include "monster/MonsterWeaponNode.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// A blade of the 1401 chaser that the role can shatter: Shatter switches its collider off after
// kColliderOffTime (engine clock), then it shrinks from scale 1 to 0 over kShrinkTime of game
// time and is hidden.
class MonsterWeapon1401 : public MonsterWeapon {
 public:
  static constexpr float kColliderOffTime = 0.02f;
  static constexpr float kShrinkTime = 0.3f;
  static constexpr const char* kColliderOffTimer = "SwitchOff";

  void Shatter();
  bool IsShattered() const { return _isShattered; }

  static void Reflect(TypeBuilder<MonsterWeapon1401>& t);

 protected:
  void OnUpdate(float dt) override;

 private:
  bool _isShattered = false;
  bool _isShrinking = false;
  float _shrinkTime = 0;
  Vec2 _scale{1, 1};
};

// The 1401 blade pivot: the blades never reverse and pass through grass, stones, walls, bullets,
// the frame and road signs. Anything else they strike is reported; a blade struck by a Weapon
// actor rings, sparks and shatters.
class MonsterWeaponNode1401 : public MonsterWeaponNode {
 public:
  void InitData(ActorBase::Camp camp, float speed, float speedUp, float speedUpTime) override;
  void WeaponCollision(MonsterWeapon& weapon, Collider& self, Collider& other) override;

  static void Reflect(TypeBuilder<MonsterWeaponNode1401>& t);

 private:
  ActorBase* _monster = nullptr;
};

}  // namespace sw
