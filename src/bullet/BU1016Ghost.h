#pragma once
#include "bullet/BulletBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class SpriteRenderer;

// The tombstone's ghost: it looks for the nearest monster within its search range every
// kSearchEvery engine frames, drifts toward it at the launch speed (game clock) and strikes it
// on reaching it; a target that dies or leaves the registry first sends it back to searching.
// It ends quietly after kLifeTime (engine clock) or after its strike. The target is held by its
// registry key, looked up every frame. Launch Extra: the search range (float). Template
// settings: _renderer (its sprite, turned to face its way), plus the bullet's.
class BU1016Ghost : public BulletBase {
 public:
  enum class MoveState { None = 0, Search = 1, Follow = 2 };

  static constexpr float kLifeTime = 20;
  static constexpr int kSearchEvery = 10;
  static constexpr float kStrikeDistance = 0.5f;

  static void Reflect(TypeBuilder<BU1016Ghost>& t);

  void Init(const Info& in) override;
  void Reset() override;

  MoveState State() const { return _moveState; }
  float SearchRange() const { return _searchRange; }
  // The registry key of the monster it follows; 0 while searching.
  int Target() const { return _monster; }

  Ref<SpriteRenderer> _renderer;

 protected:
  void OnUpdate(float dt) override;
  void TimeUp() override;

 private:
  void EndQuietly();

  float _searchRange = 0;
  MoveState _moveState = MoveState::None;
  int _monster = 0;
};

}  // namespace sw
