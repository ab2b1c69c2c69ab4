#pragma once
#include "pickup/DropBase.h"
#include "platform/scene/ObjectRef.h"

class ActionJump;
class ActionMove;

namespace sw {

class Collider;
class SpriteRenderer;
struct ContactEvent;

// A bead drop: spills in two hops, then lies collectable, bobbing, with its trigger on, until a
// collector's trigger enters it; it flies to the collector and starts its bead on the role.
// Data: a boxed BeadID; the drop shows that bead's icon.
// Template settings: _icon (the icon's renderer), _actionMove (root), _actionHeartJump and
// _iconMove (on the bead's sprite node, which rests at (0, 0.3)), _dropTime, _flySpeed,
// _colorBoom (the collection spark's tint), _collider.
class DropBead : public DropBase {
 public:
  static void Reflect(TypeBuilder<DropBead>& t);

  void Init(Vec3 position) override;
  void InitExtraData(const std::any& data) override;
  void Reset() override;
  bool IsPickUp() const override { return _isFly; }
  bool IsCanPickUp() const override;
  void PickUp(SceneObject* target) override;

  GTable::BeadID BeadID() const { return _beadID; }
  SceneObject* FlyTarget() const { return _flyTarget.Get(); }

  Ref<SpriteRenderer> _icon;
  Ref<ActionMove> _actionMove;
  Ref<ActionJump> _actionHeartJump;
  Ref<ActionMove> _iconMove;
  float _dropTime = 1;
  float _flySpeed = 1;
  Color _colorBoom = Color::White();
  Ref<Collider> _collider;

 protected:
  void OnUpdate(float dt) override;
  void OnTriggerEnter(const ContactEvent& e) override;

 private:
  void Landed();
  void Collect(Vec2 at);
  void EnableCollider(bool enable);
  void StopTweens();
  SceneObject* SpriteNode() const;

  bool _isFly = false;
  ObjectRef _flyTarget;
  GTable::BeadID _beadID = GTable::BeadID::None;
};

}  // namespace sw
