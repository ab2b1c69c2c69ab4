#pragma once
#include <vector>

#include "equip/EquipBase.h"
#include "platform/core/ReflectFwd.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

// A sword on the role's back: the weapon bats an enemy bullet back as the role's, at most once
// per Time seconds; bullets in between puff out on the weapon as usual. The wait starts when the
// piece is made, so the first bullet flies back only Time seconds into the battle.
class EquipReboundingSword : public EquipBase {
 public:
  struct TableData {
    float Time = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  static void Reflect(TypeBuilder<EquipReboundingSword>& t);

  GTable::EquipID ID() const override { return GTable::EquipID::ReboundingSword; }
  std::vector<GTable::EquipFactor> Factors() const override { return {GTable::EquipFactor::ReboundingBullet}; }
  void Init(RoleActor* role) override;
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) override;

  const TableData& Data() const { return _tData; }
  // Game seconds since the last bat (or since the piece was made), held at Time.
  float Timer() const { return _timer; }
  EquipTraceState TraceState() const override { return {0, false, _timer >= _tData.Time}; }

 protected:
  void OnUpdate(float dt) override;

 private:
  TableData _tData;
  float _timer = 0;
};

}  // namespace sw
