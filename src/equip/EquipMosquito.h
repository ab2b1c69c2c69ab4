#pragma once
#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class ActionScale;

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

class CircleCollider;
class SpriteRenderer;
struct ContactEvent;

// A mosquito circling the role at Radius, RotationSpeed degrees a second of game time, always
// upright and facing its way. A monster entering its sting (a trigger on the piece, carried
// round at Radius) while it is not biting starts a bite: the mosquito swells and shrinks back
// over ActionTime. A bite deals no damage; every Number bites it leaves a heart where it is.
// No factors.
// Template settings: _nodeSprite (the mosquito, moved out to Radius), _renderer (its sprite,
// flipped to face its way), _actionScale (the bite's swell), _sting (the trigger).
class EquipMosquito : public EquipBase {
 public:
  // The swell of a bite, as a factor on the mosquito's size.
  static constexpr float kBiteScale = 1.5f;

  struct TableData {
    float Radius = 0;
    float RotationSpeed = 0;
    int Number = 0;
    float ActionTime = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  GTable::EquipID ID() const override { return GTable::EquipID::Mosquito; }
  void Init(RoleActor* role) override;
  // The count is the bites toward the next heart; busy while a bite runs.
  EquipTraceState TraceState() const override { return {_biteCount, _isBiting, false}; }

  const TableData& Data() const { return _tData; }
  // Degrees turned round the role, kept within 3600.
  float Angle() const { return _angle; }
  int BiteCount() const { return _biteCount; }
  bool IsBiting() const { return _isBiting; }

  void OnTriggerEnter(const ContactEvent& e) override;

  static void Reflect(TypeBuilder<EquipMosquito>& t);

  ObjectRef _nodeSprite;
  Ref<SpriteRenderer> _renderer;
  Ref<ActionScale> _actionScale;
  Ref<CircleCollider> _sting;

 protected:
  void OnUpdate(float dt) override;

 private:
  void Place();
  void BiteEnd();

  TableData _tData;
  float _angle = 0;
  int _biteCount = 0;
  bool _isBiting = false;
  bool _isInit = false;
};

}  // namespace sw
