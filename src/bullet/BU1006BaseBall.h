#pragma once
#include <array>

#include "bullet/BulletBase.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class Collider;
class Rigidbody;
struct ContactEvent;

// The baseball the bat tosses up from the role: it rises at kUpSpeed, slowing by _acc, and falls
// back; it can be touched only on the way down. The role's blade (a Weapon of its own camp) bats
// it away from the blade at the launch speed, and a batted ball ends on the first monster of
// another camp, dealing it the launch's attack. Unbatted, it ends once it drops below its launch
// height; batted, after kMoveTime. Moved by the physics step on the game clock.
// Template settings: _collider, _rigidbody, _acc, plus the bullet's.
class BU1006BaseBall : public BulletBase {
 public:
  enum class MoveState { None = 0, MoveUp = 1, MoveDown = 2, Move = 3 };

  static constexpr float kUpSpeed = 10;
  static constexpr float kMoveTime = 10;

  static void Reflect(TypeBuilder<BU1006BaseBall>& t);

  void Init(const Info& in) override;
  void Reset() override;

  MoveState State() const { return _moveState; }
  Vec3 MoveDir() const { return _moveDir; }
  float UpSpeed() const { return _upSpeed; }

  void OnTriggerEnter(const ContactEvent& ev) override;

  Ref<Collider> _collider;
  Ref<Rigidbody> _rigidbody;
  float _acc = 9.8f;

 protected:
  void OnFixedStep(float dt) override;

 private:
  void EnableCollider(bool on);
  void MoveBy(Vec2 delta);
  void EndQuietly();

  MoveState _moveState = MoveState::None;
  float _upSpeed = 0;
  float _moveTime = 0;
  Vec3 _moveDir;
};

template <>
struct EnumInfo<BU1006BaseBall::MoveState> {
  using E = BU1006BaseBall::MoveState;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, None), SW_ENUM_ENTRY(E, MoveUp), SW_ENUM_ENTRY(E, MoveDown),
                                      SW_ENUM_ENTRY(E, Move)};
};

}  // namespace sw
