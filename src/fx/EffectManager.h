#pragma once
#include <map>
#include <memory>

#include "fx/EffectBase.h"
#include "shell/ZKPool.h"
#include "shell/ZKSingletonInScene.h"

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
  const ZKPool<EffectBase>* Pool(GTable::EffectID id) const;

 protected:
  // Lists its pools on the trace's "state" line.
  void OnSingletonCreate() override;
  void OnSingletonDestroy() override;

 private:
  struct Entry {
    ZKPool<EffectBase> pool;
    bool broken = false;  // reported once; later requests yield none quietly
    bool idChecked = false;
  };
  Entry* PoolFor(GTable::EffectID id);
  EffectBase* Make(Entry& entry, GTable::EffectID id);

  std::map<GTable::EffectID, std::unique_ptr<Entry>> _dic_effects;
  int _stateWriter = 0;
};

}  // namespace sw
