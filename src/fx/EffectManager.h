#pragma once
#include "fx/EffectBase.h"
#include "shell/ZKPool.h"
#include "shell/ZKSingletonInScene.h"
#include "shell/ZKTablePools.h"

namespace sw {

// Makes effects by id, one pool per id, for the scene it is placed in. Callers say which effect
// and where, may colour, scale or turn what they get back, and never destroy it: the effect ends
// by itself and goes back to the pool it came from.
//
//   if (auto* fx = EffectManager::Instance()) {
//     if (EffectBase* e = fx->AddEffect(GTable::EffectID::Hit_Boom_1, hit)) e->SetColor(tint);
//   }
class EffectManager : public ZKSingletonInScene<EffectManager> {
 public:
  // A pooled effect of `id`, placed at `position` (Init) and shown; null (with an error in the
  // log) when the effect table has no row for `id` or its template is broken.
  EffectBase* AddEffect(GTable::EffectID id, Vec2 position);
  // A pooled effect of `id`, neither placed nor shown.
  EffectBase* GetEffect(GTable::EffectID id);

  // The pool of `id`, or null before its first request.
  // Makes the pool of `id` hold at least `count` effects before they are needed (a fight's
  // peak, at its start), so frames under that peak make and allocate nothing.
  void Reserve(GTable::EffectID id, size_t count);
  const ZKPool<EffectBase>* Pool(GTable::EffectID id) const;

 protected:
  // Lists its pools on the trace's "state" line.
  void OnSingletonCreate() override;
  void OnSingletonDestroy() override;

 private:
  ZKPool<EffectBase>* PoolFor(GTable::EffectID id);

  ZKTablePools<GTable::EffectID, EffectBase> _dic_effects{"EffectManager", "effect"};
  int _stateWriter = 0;
};

}  // namespace sw
