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

// Every StarFragment fragments collected, a burst rings out from the role: at the clip's attack
// event every monster within Radius takes Damage (as a bullet's blow), and fragments collected
// while it plays are not counted. Its range node is scaled so the look matches the circle.
// Template settings: _nodeRange (the burst's look, hidden between bursts), originSize (the
// look's diameter at scale 1), _clip (the clip player), _clipName (the burst clip).
class EquipStarBurst : public EquipBase {
 public:
  // Animation events of the burst clip.
  static constexpr const char* kEventAttack = "AniEventAttack";
  static constexpr const char* kEventEnd = "AniEventEnd";

  struct TableData {
    int StarFragment = 0;
    int Damage = 0;
    float Radius = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  GTable::EquipID ID() const override { return GTable::EquipID::StarBurst; }
  std::vector<GTable::EquipFactor> Factors() const override { return {GTable::EquipFactor::StarFragment}; }
  void Init(RoleActor* role) override;
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) override;

  const TableData& Data() const { return _tData; }
  int Counter() const { return _counter; }
  bool IsBusy() const { return _isBusy; }
  EquipTraceState TraceState() const override { return {_counter, _isBusy, false}; }

  static void Reflect(TypeBuilder<EquipStarBurst>& t);

  ObjectRef _nodeRange;
  float originSize = 1;
  Ref<ClipPlayer> _clip;
  std::string _clipName;

 private:
  void DoBurst();
  void OnAttack();
  void OnEnd();

  TableData _tData;
  int _counter = 0;
  bool _isBusy = false;
  bool _handlersAdded = false;
  // Reused by every burst, so a burst allocates nothing once it has grown.
  std::vector<ActorBase*> _targets;
};

}  // namespace sw
