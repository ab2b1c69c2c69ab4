#pragma once
#include <vector>

#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

class ActionRotation;
class ActionScale;

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

class SpriteRenderer;

// Every Combo combo steps a pistol shows up a unit from the role toward a random monster within
// Radius, aims at it for DelayTime seconds (engine clock), shoots, then spins away and vanishes.
// Combo steps are not counted while it aims; with no monster in range the count is spent.
// Template settings: _nodeSprite (the pistol, hidden between shots), _renderer (its sprite,
// flipped vertically when aiming left), _muzzle, _actionRotation and _actionScale (the spin
// and the shrink, on the pistol node).
class EquipSmallPistol : public EquipBase {
 public:
  static constexpr float kSpinBy = 720;
  static constexpr float kVanishTime = 1;

  struct TableData {
    int Combo = 0;
    int Damage = 0;
    float Speed = 0;
    float Radius = 0;
    float DelayTime = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<EquipSmallPistol>& t);

  GTable::EquipID ID() const override { return GTable::EquipID::SmallPistol; }
  std::vector<GTable::EquipFactor> Factors() const override { return {GTable::EquipFactor::Combo}; }
  void Init(RoleActor* role) override;
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) override;
  EquipTraceState TraceState() const override { return {_counter, _isBusy, false}; }

  const TableData& Data() const { return _tData; }
  int Counter() const { return _counter; }
  bool IsBusy() const { return _isBusy; }
  // The way the last shot went (or goes, while aiming).
  Vec2 AimDirection() const { return _aim; }

  ObjectRef _nodeSprite;
  Ref<SpriteRenderer> _renderer;
  ObjectRef _muzzle;
  Ref<ActionRotation> _actionRotation;
  Ref<ActionScale> _actionScale;

 private:
  void Act();
  void Fire();
  void Vanished();

  TableData _tData;
  int _counter = 0;
  bool _isBusy = false;
  Vec2 _aim{1, 0};
};

}  // namespace sw
