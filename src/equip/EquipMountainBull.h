#pragma once
#include <vector>

#include "equip/EquipBase.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

class ActorBase;
class SpriteRenderer;

// A bull on a rope at the role's back: every MowGrass grasses cut it charges a random grass
// within Radius (looking again every half second while there is none), runs at Speed to where
// that grass stood, cuts it (when it still stands) and spills ExtraStar star fragments there,
// then runs back. Cuts while the bull is out are not counted.
// Template settings: _node (the bull and its rope; shown only while the bull is out), _bull (the
// running bull), _bullRenderer (its sprite, flipped upright when left of the role), _rope (the
// sliced rope from the piece to the bull).
class EquipMountainBull : public EquipBase {
 public:
  // The bull has arrived within this of the grass, and is home within kHomeDistance.
  static constexpr float kArriveDistance = 0.2f;
  static constexpr float kHomeDistance = 0.5f;
  // Engine seconds between looks for a grass while none is near.
  static constexpr float kSearchInterval = 0.5f;

  enum class Phase { Home, Search, Out, Back };

  struct TableData {
    int MowGrass = 0;
    float Radius = 0;
    float Speed = 0;
    int ExtraStar = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };

  GTable::EquipID ID() const override { return GTable::EquipID::MountainBull; }
  std::vector<GTable::EquipFactor> Factors() const override { return {GTable::EquipFactor::MowGrass}; }
  void Init(RoleActor* role) override;
  void DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) override;
  EquipTraceState TraceState() const override { return {_counter, IsBusy(), false}; }

  const TableData& Data() const { return _tData; }
  int Counter() const { return _counter; }
  // The bull is out (looking for a grass, running to it or back).
  bool IsBusy() const { return _phase != Phase::Home; }
  Phase GetPhase() const { return _phase; }
  // The registry key of the grass charged; 0 when none.
  int GrassID() const { return _grassID; }

  static void Reflect(TypeBuilder<EquipMountainBull>& t);

  ObjectRef _node;
  ObjectRef _bull;
  Ref<SpriteRenderer> _bullRenderer;
  Ref<SpriteRenderer> _rope;

 protected:
  void OnUpdate(float dt) override;

 private:
  void Search();
  void RunOut(float dt);
  void Arrive();
  void RunBack(float dt);
  void UpdateLine();
  void Hide();

  TableData _tData;
  int _counter = 0;
  Phase _phase = Phase::Home;
  float _searchWait = 0;
  int _grassID = 0;
  Vec2 _grassPosition;
  // Reused by every search, so a search allocates nothing once it has grown.
  std::vector<ActorBase*> _candidates;
};

}  // namespace sw
