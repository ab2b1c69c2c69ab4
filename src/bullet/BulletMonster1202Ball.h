#pragma once
#include "bullet/BulletBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class ActionJump;
class ActionMove;

namespace sw {

struct ContactEvent;

// The walker's hopping ball: it rolls on along its launch direction at the launch speed while
// its look hops in place (height kHopHeight, JumpDistance / Speed seconds a hop). Every landing
// drops a plain monster shot straight down at BulletSpeed; after JumpNumber hops, or on meeting
// a wall, it bursts. Extra: a Data record. Template settings: _move (world-space move tween on
// the ball), _actionJump (local jump tween on its look), _boomColor, plus the bullet's.
class BulletMonster1202Ball : public BulletBase {
 public:
  struct Data {
    float JumpDistance = 0;
    int JumpNumber = 0;
    float BulletSpeed = 0;
  };
  static constexpr float kHopHeight = 1;
  static constexpr float kLandingPuffScale = 0.5f;

  static void Reflect(TypeBuilder<BulletMonster1202Ball>& t);

  void Init(const Info& in) override;
  void Reset() override;
  void DoDisappear() override;

  void OnTriggerEnter(const ContactEvent& ev) override;

  int JumpsDone() const { return _curJumpNumber; }
  float JumpTime() const { return _jumpTime; }
  const Data& GetData() const { return _data; }

  Ref<ActionMove> _move;
  Ref<ActionJump> _actionJump;
  Color _boomColor = {1.0f, 0.353f, 0.235f, 1};

 private:
  void Hop();
  void HopEnd();

  Data _data;
  float _jumpTime = 0;
  int _curJumpNumber = 0;
  // Set by a launch; a ball that never flew leaves no puff when it goes back to the pool.
  bool _hasFlown = false;
};

}  // namespace sw
