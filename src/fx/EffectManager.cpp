#include "fx/EffectManager.h"

#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "shell/GResource.h"
#include "shell/ZKPoolTrace.h"
#include "tables/GTableData.h"

namespace sw {

namespace {

std::string Describe(GTable::EffectID id) {
  std::string text = std::to_string(static_cast<int>(id));
  std::string_view name = EnumName(id);
  if (!name.empty()) text += " (" + std::string(name) + ")";
  return text;
}

}  // namespace

EffectBase* EffectManager::AddEffect(GTable::EffectID id, Vec2 position) {
  EffectBase* effect = GetEffect(id);
  if (!effect) return nullptr;
  effect->Init(position);
  effect->SetShow(true);
  return effect;
}

EffectBase* EffectManager::GetEffect(GTable::EffectID id) {
  Entry* entry = PoolFor(id);
  return entry ? entry->pool.GetItem() : nullptr;
}

const ZKPool<EffectBase>* EffectManager::Pool(GTable::EffectID id) const {
  auto it = _dic_effects.find(id);
  return it == _dic_effects.end() ? nullptr : &it->second->pool;
}

EffectManager::Entry* EffectManager::PoolFor(GTable::EffectID id) {
  auto it = _dic_effects.find(id);
  if (it != _dic_effects.end()) return it->second->broken ? nullptr : it->second.get();

  auto owned = std::make_unique<Entry>();
  Entry* entry = owned.get();
  _dic_effects.emplace(id, std::move(owned));

  GTableData* tables = GTableData::Instance();
  if (!tables || !tables->DEffect().Contains(id)) {
    Log::Error("EffectManager: the effect table has no row for effect " + Describe(id));
    entry->broken = true;
    return nullptr;
  }
  const std::string& path = tables->DEffect().Info(id).Prefab;
  std::shared_ptr<GPrefab> prefab = GResource::Instance()->Load<GPrefab>(path);
  if (!prefab) {
    Log::Error("EffectManager: effect " + Describe(id) + ": the template \"" + path + "\" does not exist");
    entry->broken = true;
    return nullptr;
  }
  entry->pool.Prefab = *prefab;
  entry->pool.FuncNew = [this, entry, id] { return Make(*entry, id); };
  entry->pool.ActionReset = [](EffectBase* effect) { effect->Reset(); };
  return entry;
}

EffectBase* EffectManager::Make(Entry& entry, GTable::EffectID id) {
  SceneObject* object = entry.pool.Prefab.Instantiate(&Object());
  if (!object) return nullptr;
  auto* effect = object->GetComponentInChildren<EffectBase>();
  if (!effect) {
    Log::Error("EffectManager: effect " + Describe(id) + ": the template \"" + entry.pool.Prefab.Path +
               "\" carries no effect component");
    GetEngine().Destroy(object);
    entry.broken = true;
    return nullptr;
  }
  if (!entry.idChecked && effect->EffectID != id) {
    Log::Warning("EffectManager: the template \"" + entry.pool.Prefab.Path + "\" says EffectID " +
                 Describe(effect->EffectID) + " but the effect table lists it under " + Describe(id));
  }
  entry.idChecked = true;
  // Back to the pool it came from, whatever id its template carries.
  ZKPool<EffectBase>* pool = &entry.pool;
  effect->ActionEnd = [pool](EffectBase* done) { pool->ResetItem(done); };
  return effect;
}

void EffectManager::OnSingletonCreate() {
  _stateWriter = GetEngine().AddStateWriter([this](Json& fields) {
    for (const auto& [id, entry] : _dic_effects) {
      if (!entry->broken) TracePool(fields, "effect", static_cast<int>(id), entry->pool);
    }
  });
}

void EffectManager::OnSingletonDestroy() {
  GetEngine().RemoveStateWriter(_stateWriter);
  _stateWriter = 0;
  // An effect a caller moved out from under the manager outlives its pool: it must not reach it.
  for (auto& [id, entry] : _dic_effects) {
    for (EffectBase* effect : entry->pool.Items()) effect->ActionEnd = nullptr;
  }
}

SW_REGISTER_COMPONENT(EffectManager);

}  // namespace sw
