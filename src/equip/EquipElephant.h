#pragma once
#include <string>
#include <vector>

#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

class ActorBase;
class ClipPlayer;

// An elephant beside the role: every Attack weapon hits it swings its nose at the nearest
// monster on its left within DamageRadius, and at the attack clip's attack event that monster,
// if it still lives, takes Damage as a role's blow. With no monster on its left the count is
// spent on nothing. A new strike before the last one's event lands the last one at once, so
// no swing is lost.
// Template settings: _nodeNose (turned toward the target), _clip (the clip player), _clipName
// (the attack clip).
class EquipElephant : public EquipBase {
 public:
  static constexpr const char* kEventAttack = "AniEventAttack";
  static constexpr const char* kEventEnd = "AniEventEnd";
  // Farther monsters are never struck, whatever the radius.
  static constexpr float kMaxDistance = 10;

  struct TableData {
    int Attack = 0;
    int Damage = 0;
    float DamageRadius = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  GTable::EquipID ID() const override { return GTable::EquipID::Elephant; }
  std::vector<GTable::EquipFactor> Factors() const override { return {GTable::EquipFactor::Attack}; }
  void Init(RoleActor* role) override;
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) override;
  // Busy while a swing waits for its attack event.
  EquipTraceState TraceState() const override { return {_counter, _targetID != 0, false}; }

  const TableData& Data() const { return _tData; }
  int Counter() const { return _counter; }
  // The registry key of the monster the swing in progress is aimed at; 0 when none.
  int TargetID() const { return _targetID; }

  static void Reflect(TypeBuilder<EquipElephant>& t);

  ObjectRef _nodeNose;
  Ref<ClipPlayer> _clip;
  std::string _clipName;

 private:
  void Strike();
  ActorBase* ChooseTarget();
  void OnAttack();
  void OnEnd();

  TableData _tData;
  int _counter = 0;
  int _targetID = 0;
  float _noseRest = 0;
  bool _handlersAdded = false;
  // Reused by every strike, so a strike allocates nothing once it has grown.
  std::vector<ActorBase*> _candidates;
};

}  // namespace sw
