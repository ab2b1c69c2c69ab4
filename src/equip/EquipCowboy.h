#pragma once
#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// A cowboy hat on the role's head: each kill makes it active for Time seconds of game time
// (a kill while active starts the Time afresh), and while active the role runs faster
// (SpeedUpPecent overlaid with SpeedUp) and the hat shows.
// Template settings: _nodeLook (shown only while active).
class EquipCowboy : public EquipBase {
 public:
  struct TableData {
    float SpeedUp = 0;
    float Time = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  GTable::EquipID ID() const override { return GTable::EquipID::Cowboy; }
  std::vector<GTable::EquipFactor> Factors() const override { return {GTable::EquipFactor::MonsterDie}; }
  void Init(RoleActor* role) override;
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) override;
  void CalculateAttribute() override;
  EquipTraceState TraceState() const override { return {0, false, _isActive}; }

  const TableData& Data() const { return _tData; }
  bool IsActive() const { return _isActive; }
  // Game seconds left of the speed-up; 0 while inactive.
  float RemainTime() const { return _remainTime; }

  static void Reflect(TypeBuilder<EquipCowboy>& t);

  ObjectRef _nodeLook;

 protected:
  void OnUpdate(float dt) override;

 private:
  void SetActivity(bool active);

  TableData _tData;
  bool _isActive = false;
  float _remainTime = 0;
};

}  // namespace sw
