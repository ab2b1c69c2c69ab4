#pragma once
#include <any>

#include "pickup/DropBase.h"
#include "shell/ZKPool.h"
#include "shell/ZKSingletonInScene.h"
#include "shell/ZKTablePools.h"

namespace sw {

class DropStarFragment;

// Spills drops by kind for the scene it is placed in, one pool per kind, made on first use from
// the drop table's template. Spawners say what, where and with which data; a collected drop
// hands itself back.
//
//   if (auto* drops = DropManager::Instance()) drops->AddDrop(GTable::DropID::StarFragment, 3, at, true);
class DropManager : public ZKSingletonInScene<DropManager> {
 public:
  // Ground dots lying at once; the next one takes up the oldest.
  static constexpr size_t kMaxGroundDots = 300;

  // A drop of `id` spilled from `position` with the spawner's data (empty: none); null, with an
  // error in the log, when the drop table has no row for `id` or its template is broken.
  DropBase* AddDrop(GTable::DropID id, Vec3 position, const std::any& data = {});
  // `number` drops of `id`, each landing on its own random spot.
  void AddDrop(GTable::DropID id, int number, Vec3 position, const std::any& data = {});

  // The fragment nearest `pos` among those lying collectable on screen (inclusive at the
  // screen's left and bottom edges, exclusive at its right and top); the first in pool order
  // wins a tie. None before any fragment was spilled. Without an arena there is no screen to
  // limit it.
  DropStarFragment* GetClosetStarFragmentInScreen(Vec3 pos) const;

  // Makes the pool of `id` hold at least `count` drops before they are needed (a fight's peak,
  // at its start), so spills under that peak make and allocate nothing.
  void Reserve(GTable::DropID id, size_t count);
  // The pool of `id`, or null before its first spill.
  const ZKPool<DropBase>* Pool(GTable::DropID id) const;

 protected:
  // Lists its pools on the trace's "state" line.
  void OnSingletonCreate() override;
  void OnSingletonDestroy() override;

 private:
  ZKPool<DropBase>* PoolFor(GTable::DropID id);

  ZKTablePools<GTable::DropID, DropBase> _dic_drops{"DropManager", "drop"};
  int _stateWriter = 0;
};

}  // namespace sw
