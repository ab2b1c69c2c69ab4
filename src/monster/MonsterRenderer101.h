#pragma once
#include "monster/MonsterRenderer.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class ActionJump;
class ActionMove;
class ActionSpriteColor;

namespace sw {

// The plain flower's looks: a hit only sounds. Broken, it blooms Boom_Hua_101 at _tranHua, hides
// its live body and shadow, and its dead flower flies 1 to 2 units away from the blow over
// kFlyTime (the _actionDieMove tween on _nodeDie) while it hops down from kHopStart (the
// _actionDieJump tween below it); on landing it fades (_actionDieColor) and reports the landing.
// Template settings: those of MonsterRenderer, _tranHua, _nodeRenderer, _nodeShadow, _nodeDie,
// _actionDieMove, _actionDieJump, _actionDieColor.
class MonsterRenderer101 : public MonsterRenderer {
 public:
  static constexpr float kFlyTime = 1.5f;
  static constexpr float kHopHeight = 1;
  static constexpr float kLandingRadius = 0.4f;
  static constexpr Vec2 kHopStart{0, 0.6f};

  void PlayHit(Vec3 hitPos) override;
  void PlayDie(Vec3 hitPos) override;

  bool IsLanded() const { return _isLanded; }

  static void Reflect(TypeBuilder<MonsterRenderer101>& t);

  ObjectRef _tranHua;
  ObjectRef _nodeRenderer;
  ObjectRef _nodeShadow;
  ObjectRef _nodeDie;
  Ref<ActionMove> _actionDieMove;
  Ref<ActionJump> _actionDieJump;
  Ref<ActionSpriteColor> _actionDieColor;

 private:
  void Landed();
  bool _isLanded = false;
};

}  // namespace sw
