#pragma once
#include "pickup/DropBase.h"
#include "platform/scene/ObjectRef.h"

class ActionJump;
class ActionMove;

namespace sw {

// A heart: spills in two hops, then flies to the role by itself and adds one point of life
// (none at full life, none to a dead role), with a tinted spark and its sound.
// Template settings: _actionMove (root), _actionHeartJump (on the sprite node), _tranHeart (the
// sprite node), _dropTime, _flySpeed, _colorBoom (the spark's tint).
class DropHeart : public DropBase {
 public:
  static void Reflect(TypeBuilder<DropHeart>& t);

  void Init(Vec3 position) override;
  void Reset() override;
  // A heart is never for a collector to take: it is spoken for from its spawn.
  bool IsPickUp() const override { return true; }
  bool IsFlying() const { return _isFly; }

  Ref<ActionMove> _actionMove;
  Ref<ActionJump> _actionHeartJump;
  ObjectRef _tranHeart;
  float _dropTime = 1;
  float _flySpeed = 1;
  Color _colorBoom = Color::White();

 protected:
  void OnUpdate(float dt) override;

 private:
  void Collect(Vec2 at);
  void StopTweens();
  Vec2 RestOffset();

  bool _isFly = false;
  bool _hasRest = false;
  Vec2 _restOffset;
};

}  // namespace sw
