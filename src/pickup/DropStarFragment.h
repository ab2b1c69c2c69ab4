#pragma once
#include "pickup/DropBase.h"
#include "platform/scene/ObjectRef.h"

class ActionJump;
class ActionMove;
class ActionRotation;

namespace sw {

class Collider;
struct ContactEvent;

// A star fragment: spills in three hops, then lies collectable (its trigger on) until a
// collector's trigger enters it, or, when spawned for automatic collection, flies to the role
// without ever enabling its trigger. It flies to its collector and adds one fragment to the run.
// Data: a boxed bool, whether it is collected automatically.
// Template settings: _actionMove (root), _actionFragJump and _actionFragRotation (on the sprite
// node), _tranFragment (the sprite node), _dropTime, _flySpeed, _collider.
class DropStarFragment : public DropBase {
 public:
  static void Reflect(TypeBuilder<DropStarFragment>& t);

  void Init(Vec3 position) override;
  void InitExtraData(const std::any& data) override;
  void Reset() override;
  bool IsPickUp() const override { return _isFly; }
  bool IsCanPickUp() const override;
  void PickUp(SceneObject* target) override;

  bool IsAutoGet() const { return _isAutoGet; }
  SceneObject* FlyTarget() const { return _flyTarget.Get(); }

  Ref<ActionMove> _actionMove;
  Ref<ActionJump> _actionFragJump;
  Ref<ActionRotation> _actionFragRotation;
  ObjectRef _tranFragment;
  float _dropTime = 1;
  float _flySpeed = 1;
  Ref<Collider> _collider;

 protected:
  void OnUpdate(float dt) override;
  void OnTriggerEnter(const ContactEvent& e) override;

 private:
  void LegTwo();
  void ThirdHop();
  void Landed();
  void Lie();
  void Collect();
  void EnableCollider(bool enable);
  void StopTweens();
  Vec2 RestOffset();

  bool _isFly = false;
  ObjectRef _flyTarget;
  bool _isAutoGet = false;
  bool _hasRest = false;
  // The spill's halfway point and landing spot, kept for the second leg (a callback that
  // carries them would allocate on every spawn).
  Vec2 _mid;
  Vec2 _target;
  Vec2 _restOffset;
};

}  // namespace sw
