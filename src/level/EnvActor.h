#pragma once
#include "actor/ActorBase.h"
#include "platform/scene/Routine.h"
#include "tables/GTableEnums.h"

namespace GTable {
struct Obstacle;
}

namespace sw {

// The base of the arena's props (grass, stones, road signs, the box). Each counted contact
// starts a short guard during which the prop ignores the next one; the guard runs on the game
// clock, so it holds while the game is paused.
//
// Start-up is deferred: on the first enable a routine collects the actor components, waits for
// the player data and hands the prop its obstacle row (OnTableReady). A prop whose TableID has
// no row logs it and stays unstarted.
class EnvActor : public ActorBase {
 public:
  bool IsHitGuard() const { return _isHitGuard; }
  // Starts the guard unless one is running.
  virtual void BeHit();
  // True once the obstacle row was read.
  bool IsStarted() const { return _isStarted; }

  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    ActorBase::Reflect(t);
    t.Field("_hitGurdTime", &EnvActor::_hitGurdTime);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate(float dt) override;

  // Called once, with the prop's row, after the player data is ready.
  virtual void OnTableReady(const GTable::Obstacle& row);
  // A uniform star count in [Star, StarMax] of the row.
  int DrawStar(const GTable::Obstacle& row);
  // Spills `count` star fragments at the prop in one call.
  void DropStars(int count);
  // The delta of the game clock this frame (0 while paused).
  float GameDelta();
  void PlaySound(GTable::AudioID id);
  void AddEffect(GTable::EffectID id, Vec3 at, float scale = 1);
  // The disappearing puff at the prop, then its end.
  void DestroySelf(float effectScale = 1);

  bool _isHitGuard = false;
  float _hitGurdTime = 0.1f;
  float _hitGurdTimeCur = 0;

 private:
  Routine StartUp();
  bool _startRequested = false;
  bool _isStarted = false;
};

}  // namespace sw
