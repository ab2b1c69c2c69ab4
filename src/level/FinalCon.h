#pragma once
#include "actor/ActorBase.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class BoxCollider;
class SpriteRenderer;

// The final line across the corridor: the role touching it passes the level, once. Anything
// else crossing it does nothing. It spans the corridor (|WallLeft| + |WallRight|) when first
// enabled. Template settings: _box (its box trigger), _renderer (a tiled sprite), plus the actor's.
class FinalCon : public ActorBase {
 public:
  FinalCon() { ActorType = Type::Final; }
  static void Reflect(TypeBuilder<FinalCon>& t);

  Vec3 Position() const { return GetPosition(); }
  void SetPositionY(float y);
  bool IsPass() const { return _isPass; }

  void OnTriggerEnter(const ContactEvent& ev) override;

 protected:
  void OnEnable() override;

 private:
  Ref<BoxCollider> _box;
  Ref<SpriteRenderer> _renderer;
  bool _isPass = false;
  bool _sized = false;
};

}  // namespace sw
