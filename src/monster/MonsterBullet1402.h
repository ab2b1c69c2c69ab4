#pragma once
#include <functional>

#include "platform/core/EnumInfo.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class Collider;
class Rigidbody;
struct ContactEvent;

// The turret's bubble. In FollowRole it drifts toward the role at _followSpeed (the battle's
// speed rule); touching the role there sparks, raises ActionAttack with the role's key and the
// point, and ends. A blade (a Weapon actor) bats it back: Back, toward TranOwner at _backSpeed;
// once closer to the owner than one frame's step it raises ActionBackEnd and ends. It always
// faces its velocity. Ending sets None and hides it.
// Template settings: _selfCol, _nodeFollow, _nodeBack (the two looks), _followSpeed, _backSpeed.
class MonsterBullet1402 : public Component {
 public:
  enum class State { None = 0, FollowRole = 1, Back = 2 };

  SceneObject* TranOwner = nullptr;
  std::function<void()> ActionBackEnd;
  std::function<void(int, Vec3)> ActionAttack;

  // Shown at `position`, FollowRole, the follow look on.
  void StartAction(Vec3 position);
  void End();
  State CurrentState() const { return _state; }
  Vec2 Velocity() const { return _velocity; }

  static void Reflect(TypeBuilder<MonsterBullet1402>& t);

  Ref<Collider> _selfCol;
  ObjectRef _nodeFollow;
  ObjectRef _nodeBack;
  float _followSpeed = 3;
  float _backSpeed = 10;

  void OnTriggerEnter(const ContactEvent& e) override;

 protected:
  void OnUpdate(float dt) override;

 private:
  void SetBulletState(State s);
  void Look(bool back);
  State _state = State::None;
  Vec2 _velocity{};
};

template <>
struct EnumInfo<MonsterBullet1402::State> {
  using E = MonsterBullet1402::State;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, None), SW_ENUM_ENTRY(E, FollowRole), SW_ENUM_ENTRY(E, Back)};
};

}  // namespace sw
