#pragma once
#include "bullet/BulletBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class ActionJump;

namespace sw {

class Collider;
class Rigidbody;
class SortingGroup;
struct ContactEvent;

// The bouncing flower a broken flower leaves for the role. It drops from a unit up onto its spot
// over kDropTime and lies still until the role's blade (a Weapon of its own camp) bats it off at
// the launch speed; it then slides, slowing by _speedDecelerate a second (the launch's Extra,
// a float), bounces off stones, walls, road signs and boxes, and bounces off monsters of
// another camp, dealing each the launch's attack. It ends quietly after kLifeTime.
// Template settings: _jump (the sprite's hop), _collider, _sortingGroup, _rigidbody,
// _speedDecelerate, plus the bullet's.
class BulletTanTanHua : public BulletBase {
 public:
  static constexpr float kLifeTime = 10;
  static constexpr float kDropTime = 1;
  static constexpr float kDropHeight = 2;
  static constexpr float kLandingScale = 0.7f;

  static void Reflect(TypeBuilder<BulletTanTanHua>& t);

  void Init(const Info& in) override;
  void Reset() override;

  float Speed() const { return _speed; }
  Vec3 MoveDir() const { return _moveDir; }
  float SpeedDecelerate() const { return _speedDecelerate; }
  // Down on its spot, its collider on.
  bool IsLanded() const { return _isLanded; }

  void OnTriggerEnter(const ContactEvent& ev) override;

  Ref<ActionJump> _jump;
  Ref<Collider> _collider;
  Ref<SortingGroup> _sortingGroup;
  Ref<Rigidbody> _rigidbody;
  float _speedDecelerate = 5;

 protected:
  void OnFixedStep(float dt) override;

 private:
  void Landed();
  void EnableCollider(bool on);
  void SetSortingOrder(int order);
  // The unit normal from `a` toward `b`, or, when they give none, the way between their centres.
  Vec2 Normal(const Collider& a, const Collider& b) const;
  void Bounce(Vec2 n);

  float _speed = 0;
  Vec3 _moveDir;
  bool _isLanded = false;
};

}  // namespace sw
