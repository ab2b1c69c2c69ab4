/*
 * Hands out effects from one pool per id. AddEffect, GetEffect and Reserve all reach the pool
 * through PoolFor, which gives it the template path from the effect table and hooks each effect's
 * ActionEnd to bring it back to that pool. On destruction those hooks are cut, since they point at
 * this manager.
 */
#include "fx/EffectManager.h"

#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "tables/GTableData.h"

namespace sw {

EffectBase* EffectManager::AddEffect(GTable::EffectID id, Vec2 position) {
  EffectBase* effect = GetEffect(id);
  if (!effect) return nullptr;
  // Placed before it is shown, so a reused effect does not appear where it last played.
  effect->Init(position);
  effect->SetShow(true);
  return effect;
}

EffectBase* EffectManager::GetEffect(GTable::EffectID id) {
  ZKPool<EffectBase>* pool = PoolFor(id);
  return pool ? pool->GetItem() : nullptr;
}

void EffectManager::Reserve(GTable::EffectID id, size_t count) {
  // An id without a pool is passed over here; the caller gets no result to check.
  if (ZKPool<EffectBase>* pool = PoolFor(id)) pool->Reserve(count);
}

const ZKPool<EffectBase>* EffectManager::Pool(GTable::EffectID id) const { return _dic_effects.Pool(id); }

ZKPool<EffectBase>* EffectManager::PoolFor(GTable::EffectID id) {
  using Pools = decltype(_dic_effects);
  // Gives null when no tables are loaded or the table has no row for `id`. Otherwise it points at
  // the table's own string, not a copy.
  auto rowPath = [id]() -> const std::string* {
    GTableData* tables = GTableData::Instance();
    return tables && tables->DEffect().Contains(id) ? &tables->DEffect().Info(id).Prefab : nullptr;
  };
  ZKPool<EffectBase>* pool = _dic_effects.Open(
      id, Object(), rowPath, [](SceneObject& root) { return root.GetComponentInChildren<EffectBase>(); },
      [this, id](EffectBase& effect, bool first, const std::string& path) {
        if (first && effect.EffectID != id) {
          Log::Warning("EffectManager: the template \"" + path + "\" says EffectID " +
                       Pools::Describe(effect.EffectID) + " but the effect table lists it under " +
                       Pools::Describe(id));
        }
        // Back to the pool it came from, whatever id its template carries.
        effect.ActionEnd = [this, id](EffectBase* done) {
          // The pool is looked up again when the effect ends, so the hook holds no pool pointer.
          if (ZKPool<EffectBase>* home = _dic_effects.Pool(id)) home->ResetItem(done);
        };
      });
  return pool;
}

void EffectManager::OnSingletonCreate() {
  _stateWriter = GetEngine().AddStateWriter([this](Json& fields) { _dic_effects.Trace(fields, "effect"); });
}

void EffectManager::OnSingletonDestroy() {
  // The writer's lambda holds `this`, so it must be gone before the manager is.
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
  // An effect a caller moved out from under the manager outlives its pool: it must not reach it.
  _dic_effects.ForEachPool([](GTable::EffectID, const ZKPool<EffectBase>& pool) {
    pool.ForEachItem([](EffectBase* effect) { effect->ActionEnd = nullptr; });
  });
}

SW_REGISTER_COMPONENT(EffectManager);

}  // namespace sw
