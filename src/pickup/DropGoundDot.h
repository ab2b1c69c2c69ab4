#pragma once
#include <vector>

#include "pickup/DropBase.h"
#include "platform/scene/ObjectRef.h"

class ActionJump;
class ActionMove;

namespace sw {

class SpriteRenderer;

// A coloured splat that only decorates the ground: it slides and hops out like the other
// drops, then sinks under the other sprites and stays until the scene ends or, past
// DropManager::kMaxGroundDots, a newer dot takes it up. It is never collected.
// Template settings: _actionMove (root), _time, _renderer, _actionJump (the hopping node),
// _tranScale (the nodes SetScale scales).
class DropGoundDot : public DropBase {
 public:
  static void Reflect(TypeBuilder<DropGoundDot>& t);

  void Init(Vec3 position) override;
  void Reset() override;
  void SetScale(float scale) override;
  void SetColor(Color c) override;

  Ref<ActionMove> _actionMove;
  float _time = 1;
  Ref<SpriteRenderer> _renderer;
  Ref<ActionJump> _actionJump;
  std::vector<ObjectRef> _tranScale;

 private:
  void StopTweens();
};

}  // namespace sw
