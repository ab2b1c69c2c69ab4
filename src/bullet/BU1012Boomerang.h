#pragma once
#include "bullet/BulletBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

struct ContactEvent;

// The boomerang: it flies along the launch direction for Time seconds of game time, then comes
// back to its return node at the same speed and ends there. It passes through everything and
// strikes every enemy role or monster it touches, out and back. When the return node is gone it
// ends quietly; kLifeTime after launch (engine clock) it ends quietly wherever it is.
// Launch Extra: an ExtraData. Template settings: those of the bullet.
class BU1012Boomerang : public BulletBase {
 public:
  enum class MoveState { None = 0, Out = 1, Back = 2 };
  struct ExtraData {
    float Time = 0;
    ObjectRef OriginTran;
  };

  static constexpr float kLifeTime = 20;

  static void Reflect(TypeBuilder<BU1012Boomerang>& t);

  void Init(const Info& in) override;
  void Reset() override;
  // Strikes and flies on.
  void DoDisappear() override {}

  MoveState State() const { return _moveState; }
  const ExtraData& Extra() const { return _extraData; }

  void OnTriggerEnter(const ContactEvent& ev) override;

 protected:
  void OnUpdate(float dt) override;
  void TimeUp() override;

 private:
  void EndQuietly();

  ExtraData _extraData;
  MoveState _moveState = MoveState::None;
  float _timeOut = 0;
};

}  // namespace sw
