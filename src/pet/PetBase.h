#pragma once
#include <string>
#include <vector>

#include "platform/core/EnumInfo.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class ClipPlayer;

// A companion on the root of a pet's template. It is no actor: it never takes nor deals blows.
// Created alone it stands on display (Idle); the pet manager sets the pets the run owns to
// Follow, and from then on they trail the role on the game clock: catching up fast when far,
// resting and wandering near it. The rest below 1.5 units and the catch-up beyond 2 keep it from
// switching every frame.
// Template settings: _animation (its clip player), _aniNames (clip names by index),
// _tranDirection (the node whose x scale sign turns it; the art faces left).
class PetBase : public Component {
 public:
  enum class State { Idle = 0, FollowIdle = 1, Follow = 2, StarGet = 3 };

  // Closer than this a catching-up pet rests; further than kCatchUpDistance a resting one runs.
  static constexpr float kRestDistance = 1.5f;
  static constexpr float kCatchUpDistance = 2.f;

  Ref<ClipPlayer> _animation;
  std::vector<std::string> _aniNames;
  ObjectRef _tranDirection;

  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    t.Field("_animation", &PetBase::_animation)
        .Field("_aniNames", &PetBase::_aniNames)
        .Field("_tranDirection", &PetBase::_tranDirection);
  }

  // The pet table id it was made from (set by the manager).
  int ID = 0;

  Vec3 Position() const;
  void SetPosition(Vec3 position);

  // Virtual operation. Entering Follow or StarGet plays the walking clip.
  virtual void SetState(State s);
  State GetState() const { return _state; }
  // True when the art faces right (turned by its direction node).
  bool IsFacingRight() const;
  bool IsAtTarget() const { return _isAtTarget; }
  float FollowIdleTime() const { return _followIdleTime; }
  Vec3 FollowIdleTarget() const { return _followIdleTaget; }

  // The catch-up speed at distance d from the role: 1 unit a second close by, rising linearly to
  // 10 at 10 units and beyond.
  static float FollowSpeed(float d);

 protected:
  // Takes the direction node's scale before the first frame.
  void OnStart() override;
  void OnUpdate(float dt) override;

  // Per frame, before the following step (only outside Idle); the game-clock delta.
  virtual void BeforeFollow(float) {}
  // Per frame in StarGet, instead of the following step.
  virtual void UpdateStarGet(float) {}
  // Clip indexes of the idle and the walk.
  virtual int IdleClip() const { return 0; }
  virtual int WalkClip() const = 0;

  void PlayClip(int index);
  // Moves toward `target` by at most `step`; faces right when it ends left of it.
  // True when it reached the target.
  bool MoveToward(Vec2 target, float step);
  void FaceRight(bool right);
  // The role's body position, or false without a role.
  static bool RolePosition(Vec2& out);
  // This frame's game-clock delta: 0 while the game is paused.
  float GameDelta() const;

  State _state = State::Idle;
  Vec2 _directionScale{1, 1};
  Vec3 _followIdleTaget;
  bool _isAtTarget = false;
  float _followIdleTime = 0;

 private:
  void UpdateFollow(float dt, Vec2 role);
  void UpdateFollowIdle(float dt, Vec2 role);
  bool _hasDirectionScale = false;
};

template <>
struct EnumInfo<PetBase::State> {
  static constexpr std::array entries{EnumEntry<PetBase::State>{PetBase::State::Idle, "Idle"},
                                      EnumEntry<PetBase::State>{PetBase::State::FollowIdle, "FollowIdle"},
                                      EnumEntry<PetBase::State>{PetBase::State::Follow, "Follow"},
                                      EnumEntry<PetBase::State>{PetBase::State::StarGet, "StarGet"}};
};

}  // namespace sw
